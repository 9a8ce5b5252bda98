#pragma once

#include "engine/io/IInterface.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {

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

    // Appends `child` (which must have no parent) as the last child and takes a reference on it.
    void addChild(ISceneNode* child)
    {
        intrusive_ptr_add_ref(child);
        child->parent_ = this;
        if (!firstChild_) {
            firstChild_ = child;
            return;
        }
        ISceneNode* last = firstChild_;
        while (last->nextSibling_)
            last = last->nextSibling_;
        last->nextSibling_ = child;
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

    ISceneNode* getParent() const { return parent_; }
    ISceneNode* getFirstChild() const { return firstChild_; }
    ISceneNode* getNextSibling() const { return nextSibling_; }

    std::uint32_t flags = 0;
    void* userTag = nullptr;

private:
    ISceneNode* parent_ = nullptr;
    ISceneNode* firstChild_ = nullptr;
    ISceneNode* nextSibling_ = nullptr;
};

using SceneNodePtr = boost::intrusive_ptr<ISceneNode>;

} // namespace tmrender
} // namespace tme
