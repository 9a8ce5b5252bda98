#include "engine/scene/ISceneNode.h"

#include <stdexcept>

namespace tme {
namespace tmrender {

template <typename T>
void CTreeNode<T>::linkChild(T* child, T* anchor)
{
    for (const CTreeNode* node = this; node; node = node->parent_)
        if (node == child)
            throw std::runtime_error("ISceneNode::addChild: a node cannot be linked under itself or its descendant");
    if (anchor == child)
        anchor = child->nextSibling_;
    if (anchor && anchor->parent_ != self())
        anchor = nullptr;
    if (child->parent_)
        child->parent_->unlinkChild(child);
    else
        intrusive_ptr_add_ref(child);
    child->parent_ = self();
    child->nextSibling_ = anchor;
    child->prevSibling_ = anchor ? anchor->prevSibling_ : lastChild_;
    (child->prevSibling_ ? child->prevSibling_->nextSibling_ : firstChild_) = child;
    (anchor ? anchor->prevSibling_ : lastChild_) = child;
    child->onParentChanged();
}

template <typename T>
void CTreeNode<T>::unlinkChild(T* child)
{
    (child->prevSibling_ ? child->prevSibling_->nextSibling_ : firstChild_) = child->nextSibling_;
    (child->nextSibling_ ? child->nextSibling_->prevSibling_ : lastChild_) = child->prevSibling_;
    child->parent_ = nullptr;
    child->prevSibling_ = nullptr;
    child->nextSibling_ = nullptr;
}

template <typename T>
void CTreeNode<T>::setParent(T* newParent)
{
    if (newParent == parent_)
        return;
    if (newParent) {
        newParent->linkChild(self(), nullptr);
        return;
    }
    parent_->unlinkChild(self());
    intrusive_ptr_release(self());
}

template <typename T>
void CTreeNode<T>::removeAllChildren()
{
    T* child = firstChild_;
    while (child) {
        T* next = child->nextSibling_;
        child->parent_ = nullptr;
        child->prevSibling_ = nullptr;
        child->nextSibling_ = nullptr;
        intrusive_ptr_release(child);
        child = next;
    }
    firstChild_ = nullptr;
    lastChild_ = nullptr;
}

template class CTreeNode<ISceneNode>;

ISceneNode::~ISceneNode()
{
    removeAllChildren();
}

std::uint32_t ISceneNode::getObjectId() const
{
    throw std::runtime_error("Object is not identifiable");
}

std::uint32_t ISceneNode::getObjectSubId() const
{
    throw std::runtime_error("Object is not identifiable");
}

void ISceneNode::linkRenderNodes(boost::shared_ptr<ISceneLinker>& linker)
{
    visitChildrenCounted([&linker](ISceneNode& child) {
        child.linkRenderNodes(linker);
        return true;
    });
}

bool ISceneNode::identifySelf(IIdentifyProcessor&)
{
    return false;
}

bool ISceneNode::hitTest(IIdentifyProcessor& processor)
{
    if (flags & hit_test_skip_mask)
        return false;
    for (SceneNodePtr child(getLastChild()); child; child = child->getPrevSibling())
        if (child->hitTest(processor))
            return true;
    return isIdentifiable() && identifySelf(processor);
}

bool ISceneNode::enumeratePrimitives(IScenePrimitiveEnumerator* enumerator)
{
    return visitChildrenCounted([enumerator](ISceneNode& child) { return child.enumeratePrimitives(enumerator); });
}

void ISceneNode::releaseRenderResources()
{
    flags = 0;
    visitChildrenCounted([](ISceneNode& child) {
        child.releaseRenderResources();
        return true;
    });
}

void ISceneNode::collectLabels(SRenderTreeContext& context)
{
    if (flags & hidden_mask)
        return;
    for (ISceneNode* child = getFirstChild(); child; child = child->getNextSibling())
        child->collectLabels(context);
}

void* ISceneNode::dispatch(std::uint32_t argument, bool stopAtFirst)
{
    void* result = nullptr;
    visitChildrenCounted([&](ISceneNode& child) {
        if (!result)
            result = child.dispatch(argument, stopAtFirst);
        return !(result && stopAtFirst);
    });
    return result;
}

void ISceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if (flags & hidden_mask)
        return;
    for (ISceneNode* child = getFirstChild(); child; child = child->getNextSibling())
        child->constructRenderTree(context);
}

ISceneNode* ISceneNode::findMaterialNode()
{
    for (ISceneNode* node = getParent(); node; node = node->getParent())
        if (node->typeCode() & material_code_bit)
            return node;
    return nullptr;
}

const ISceneNode* ISceneNode::findMaterialNodeConst() const
{
    for (const ISceneNode* node = getParent(); node; node = node->getParent())
        if (node->typeCode() & material_code_bit)
            return node;
    return nullptr;
}

} // namespace tmrender
} // namespace tme
