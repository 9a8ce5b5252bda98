#pragma once

#include "engine/io/IInterface.h"
#include "engine/io/tmMath.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {

class IAnimatedSceneNode;
class ICustomOrderRendering;
class IIdentifyProcessor;
class ISceneLinker;
class IScenePrimitiveEnumerator;
struct SRenderTreeContext;

// The links of a node in an intrusive tree: parent, siblings and the two ends of the child list.
// A parent holds one reference on every child of its list; parent and sibling links are not
// counted. Links are plain fields: one thread at a time changes or walks a tree.
template <typename T>
class CTreeNode : public IInterface
{
public:
    CTreeNode() = default;
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;

    // Called on the child once it is linked under a new parent (addChild, setParent).
    virtual void onParentChanged() {}

    // Moves this node to the end of `newParent`'s children, taking over the reference its old
    // parent held (or taking a new one when it had none); nothing when `newParent` is already
    // the parent. With null it leaves its parent, dropping the parent's reference (which deletes
    // a node nobody else holds). Throws std::runtime_error when `newParent` is this node or one
    // of its descendants.
    void setParent(T* newParent);
    // Detaches every child, first to last, and drops the references on them.
    void removeAllChildren();

    T* getParent() const { return parent_; }
    T* getFirstChild() const { return firstChild_; }
    T* getLastChild() const { return lastChild_; }
    T* getNextSibling() const { return nextSibling_; }
    T* getPrevSibling() const { return prevSibling_; }

protected:
    // Links `child` under this node just before `anchor` (last when `anchor` is null or not a
    // child of this node); references, hook and errors as setParent.
    void linkChild(T* child, T* anchor);

private:
    // Takes `child` out of this node's list; the reference this node held stays with the caller.
    void unlinkChild(T* child);

    T* self() { return static_cast<T*>(this); }

    T* parent_ = nullptr;
    T* prevSibling_ = nullptr;
    T* nextSibling_ = nullptr;
    T* firstChild_ = nullptr;
    T* lastChild_ = nullptr;
};

// One word a node's owner may keep with it; the scene graph never reads it.
class CUserTag
{
public:
    std::uint32_t userTag = 0;
};

// Something that answers a dispatch request; none here.
class IDispatcher
{
public:
    virtual ~IDispatcher() = default;
    virtual void* dispatch(std::uint32_t argument, bool stopAtFirst)
    {
        (void)argument;
        (void)stopAtFirst;
        return nullptr;
    }
};

// Something that adds render nodes in a render pass; nothing here.
class IRenderTreeOwner
{
public:
    virtual ~IRenderTreeOwner() = default;
    virtual void constructRenderTree(SRenderTreeContext& context) { (void)context; }
};

class ISceneNode;
extern template class CTreeNode<ISceneNode>;
using SceneNodePtr = boost::intrusive_ptr<ISceneNode>;

// A node of the scene graph. It is counted (a new node has the count 0; the first holder takes
// the first reference) and owns its children; its destructor detaches and releases them. Its
// type code stands in for run-time type queries: a node passes for class K when
// typeCode() & code(K) == code(K). The label and render passes walk plain links, so the tree must
// not change during them; the other walks keep the visited child alive for its call. Nothing
// locks: tree changes, change marking, passes and hit tests on one tree must not overlap.
class ISceneNode : public CTreeNode<ISceneNode>, public CUserTag, public IDispatcher, public IRenderTreeOwner
{
public:
    // Hiding reasons: any of them keeps the node and its subtree out of the label and render
    // passes. 0x8 is the indoor-plan switch.
    static constexpr std::uint32_t hidden_mask = 0xF;
    static constexpr std::uint32_t plan_hidden_bit = 0x8;
    // The subtree is not identified.
    static constexpr std::uint32_t not_identifiable_bit = 0x10;
    // hitTest skips a node with either bit.
    static constexpr std::uint32_t hit_test_skip_mask = plan_hidden_bit | not_identifiable_bit;
    // Built by a map symbol.
    static constexpr std::uint32_t symbol_built_bit = 0x100;
    // The node's render nodes must be rebuilt.
    static constexpr std::uint32_t changed_bit = 0x1000000;
    // Vertex or colour data changed in place: buffers must be refreshed.
    static constexpr std::uint32_t data_changed_bit = 0x2000000;
    // Type code bit of material nodes, the owners of the render nodes of their subtree.
    static constexpr std::uint32_t material_code_bit = 0x800;

    ISceneNode() = default;
    ~ISceneNode() override;

    // The class's type code; 0 for the plain node.
    virtual std::uint32_t typeCode() const { return 0; }
    virtual bool isIdentifiable() const { return false; }
    // Both throw std::runtime_error "Object is not identifiable" unless the node overrides them.
    virtual std::uint32_t getObjectId() const;
    virtual std::uint32_t getObjectSubId() const;
    // Hands the node's render nodes to the material's linker: here, every child in turn.
    virtual void linkRenderNodes(boost::shared_ptr<ISceneLinker>& linker);
    // The node's own identification test; false here.
    virtual bool identifySelf(IIdentifyProcessor& processor);
    // Identification of the subtree: nothing under a node with 0x8 or 0x10; children from the
    // last to the first, the first true ends the walk; then identifySelf of an identifiable node.
    virtual bool hitTest(IIdentifyProcessor& processor);
    // Runs the enumerator over the subtree's primitives; false as soon as a child stops.
    virtual bool enumeratePrimitives(IScenePrimitiveEnumerator* enumerator);
    virtual IAnimatedSceneNode* getAnimatedNode() { return nullptr; }
    virtual ICustomOrderRendering* getCustomOrderRendering() { return nullptr; }
    virtual ISceneNode* getMaterialNode() { return findMaterialNode(); }
    virtual const ISceneNode* getMaterialNodeConst() const { return findMaterialNodeConst(); }
    // The node's own transform; null for a node without one.
    virtual const tmmath::matrix4r* getTransform() const { return nullptr; }
    // Clears the flags of every node of the subtree (nodes with GPU objects drop them first).
    virtual void releaseRenderResources();
    // The label pass: nothing under a hidden node (0xf), else every child in turn.
    virtual void collectLabels(SRenderTreeContext& context);
    // The first non-null answer of the children, first to last; null when none answers.
    void* dispatch(std::uint32_t argument, bool stopAtFirst) override;
    // The render pass: nothing under a hidden node (0xf), else every child in turn.
    void constructRenderTree(SRenderTreeContext& context) override;
    // The nearest strict ancestor whose type code has the material bit 0x800; null if none.
    virtual ISceneNode* findMaterialNode();
    virtual const ISceneNode* findMaterialNodeConst() const;

    // Appends `child` as the last child, with the reference its old parent held or a new one;
    // then its onParentChanged runs. Throws std::runtime_error when `child` is this node or one
    // of its ancestors.
    void addChild(ISceneNode* child) { linkChild(child, nullptr); }
    // As addChild, but links `child` just before `anchor` when that is a child of this node.
    void insertChild(ISceneNode* child, ISceneNode* anchor) { linkChild(child, anchor); }
    // Sets the changed bit (0x1000000) on this node and on every ancestor.
    void markChangedUpwards() { markUpwards(changed_bit); }
    // Sets the data-changed bit (0x2000000) on this node and on every ancestor.
    void markDataChangedUpwards() { markUpwards(data_changed_bit); }

    // Whether `code` contains every bit of `classCode`.
    static bool passesFor(std::uint32_t code, std::uint32_t classCode) { return (code & classCode) == classCode; }

    std::uint32_t flags = 0;

protected:
    // Calls `visit` on every child, first to last, holding a reference on the child for the
    // call; stops when `visit` answers false and answers whether it went to the end.
    template <typename Visit>
    bool visitChildrenCounted(Visit&& visit)
    {
        for (SceneNodePtr child(getFirstChild()); child;) {
            if (!visit(*child))
                return false;
            child = child->getNextSibling();
        }
        return true;
    }

private:
    void markUpwards(std::uint32_t bit)
    {
        for (ISceneNode* node = this; node; node = node->getParent())
            node->flags |= bit;
    }
};

// A node that passes for a material node (code 0x90000805) and keeps its whole subtree out of
// the label and render passes; everything else is the plain node's.
class CInvisibleSceneNode : public ISceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x90000805;

    std::uint32_t typeCode() const override { return type_code; }
    void collectLabels(SRenderTreeContext&) override {}
    void constructRenderTree(SRenderTreeContext&) override {}
};

} // namespace tmrender
} // namespace tme
