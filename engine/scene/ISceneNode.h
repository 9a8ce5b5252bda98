#pragma once

#include "engine/io/IInterface.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <stdexcept>

namespace tme {
namespace tmrender {

class IIdentifyProcessor;

// A node of the scene graph: parent, first child and next sibling links; a node holds one
// reference on each of its children. Its destructor detaches and releases all children. One
// thread at a time walks a subtree.
class ISceneNode : public IInterface
{
public:
    ISceneNode() = default;
    ISceneNode(const ISceneNode&) = delete;
    ISceneNode& operator=(const ISceneNode&) = delete;
    ~ISceneNode() override { removeAllChildren(); }

    // Class bits; 0x10 marks nodes that keep a local bounding rectangle.
    virtual std::uint32_t getCapabilityMask() const { return 0; }
    // The node's own 4 x 4 transform, column by column; null when it has none.
    virtual const float* getLocalTransform() const { return nullptr; }

    // Appends `child` as the last child. A child without a parent gains a reference; one under a
    // parent (this one included) moves here with the reference its parent held. Throws
    // std::runtime_error when `child` is this node or one of its ancestors.
    void addChild(ISceneNode* child) { insertChild(child, nullptr); }
    // Links `child` just before `anchor` (a child of this node), or last when `anchor` is null or
    // not a child of this node; references and errors as addChild.
    void insertChild(ISceneNode* child, ISceneNode* anchor)
    {
        for (const ISceneNode* node = this; node; node = node->parent_)
            if (node == child)
                throw std::runtime_error("ISceneNode::addChild: a node cannot be linked under itself or its descendant");
        if (child == anchor)
            anchor = child->nextSibling_;
        if (child->parent_)
            child->parent_->unlinkChild(child);
        else
            intrusive_ptr_add_ref(child);
        child->parent_ = this;
        ISceneNode** link = &firstChild_;
        while (*link && *link != anchor)
            link = &(*link)->nextSibling_;
        child->nextSibling_ = *link;
        *link = child;
    }
    // Takes this node out of its parent's children; the parent's reference on it is released, so
    // a caller that needs the node afterwards holds its own. Nothing for a node without a parent.
    void removeFromParent()
    {
        ISceneNode* parent = parent_;
        if (!parent)
            return;
        parent->unlinkChild(this);
        intrusive_ptr_release(this);
    }
    // Sets the changed bit on this node and on every ancestor.
    void markChangedUpwards()
    {
        for (ISceneNode* node = this; node; node = node->parent_)
            node->flags |= changed_bit;
    }
    // Detaches every child and releases the references on them.
    void removeAllChildren()
    {
        ISceneNode* child = firstChild_;
        firstChild_ = nullptr;
        while (child) {
            ISceneNode* next = child->nextSibling_;
            child->parent_ = nullptr;
            child->nextSibling_ = nullptr;
            intrusive_ptr_release(child);
            child = next;
        }
    }

    // The ordinary hit test: children first, then the node's own test; nodes with a hiding bit
    // (0x1 to 0x8) set are skipped with their subtree.
    virtual void hitTest(IIdentifyProcessor& processor)
    {
        if (flags & 0xF)
            return;
        for (ISceneNode* child = firstChild_; child; child = child->nextSibling_)
            child->hitTest(processor);
        hitTestSelf(processor);
    }

    ISceneNode* getParent() const { return parent_; }
    ISceneNode* getFirstChild() const { return firstChild_; }
    ISceneNode* getNextSibling() const { return nextSibling_; }

    // Flag bits: 0x1 to 0x8 hide the node and its subtree (0x1 the geometry override, 0x2 out of
    // the view), 0x10 keeps it from being identified, 0x1000000 asks for its render data again.
    static constexpr std::uint32_t changed_bit = 0x1000000;

    std::uint32_t flags = 0;
    void* userTag = nullptr;

protected:
    // The node's own part of the hit test; nothing for a node that draws nothing.
    virtual void hitTestSelf(IIdentifyProcessor&) {}

private:
    // Takes `child` out of this node's list, keeping the reference this node held on it.
    void unlinkChild(ISceneNode* child)
    {
        ISceneNode** link = &firstChild_;
        while (*link && *link != child)
            link = &(*link)->nextSibling_;
        if (*link)
            *link = child->nextSibling_;
        child->parent_ = nullptr;
        child->nextSibling_ = nullptr;
    }

    ISceneNode* parent_ = nullptr;
    ISceneNode* firstChild_ = nullptr;
    ISceneNode* nextSibling_ = nullptr;
};

using SceneNodePtr = boost::intrusive_ptr<ISceneNode>;

} // namespace tmrender
} // namespace tme
