#include "engine/data/StaticSublayerImpl.h"

#include "engine/data/ObjectModelTable.h"
#include "engine/data/SceneHelpers.h"
#include "engine/scene/IGraphicsSceneNode.h"

#include <boost/bind/bind.hpp>

namespace tme {
namespace tmrender {

using boost::placeholders::_1;

namespace {
boost::optional<std::uint32_t> stylerParameter(const boost::optional<std::int32_t>& parameter)
{
    if (!parameter)
        return boost::none;
    return static_cast<std::uint32_t>(*parameter);
}

void hideOrShow(NodeContentStyler& styler, const ObjectIdSet& ids, bool hidden)
{
    styler.visitNodes(boost::bind(&setOverrideGeometryVisibleFlag, _1, boost::cref(ids), hidden));
}
} // namespace

SceneNodePtr Sublayer::Impl::makeModelNode(std::uint32_t objectId) const
{
    if (!objectModelTable_)
        return SceneNodePtr();
    const SceneNodePtr node = objectModelTable_->modelNode(layerIndex_, objectId);
    if (node)
        visitSceneNodes(node.get(), boost::bind(&set_identifier, _1, objectId, layerId_, IIdentifyProcessor::identified_model));
    return node;
}

void Sublayer::Impl::fillModelObjectIds()
{
    if (!objectModelTable_)
        return;
    for (std::uint32_t id : objectModelTable_->objectsOfLayer(layerIndex_))
        if (objectFilter_.contains(id))
            modelObjectIds_.insert(id);
}

void Sublayer::Impl::addModelNodes()
{
    if (!modelStyler_)
        return;
    for (std::uint32_t id : modelObjectIds_)
        if (const SceneNodePtr node = makeModelNode(id))
            modelStyler_->addNode(node.get());
}

void Sublayer::Impl::clearModelObjects()
{
    if (modelStyler_) {
        if (modelLodActive(modelStyler_, lastScale_) && !modelObjectIds_.empty()) {
            if (drawingStyler_) {
                hideOrShow(*drawingStyler_, modelObjectIds_, false);
                drawingStyler_->visitNodes(boost::bind(&setAllowIdentifyFlag, _1, boost::cref(modelObjectIds_), true));
                if (!selectedObjectIds_.empty())
                    hideOrShow(*drawingStyler_, selectedObjectIds_, true);
            }
            geometryChanged_ = true;
        }
        if (selectionStyler_ && !selectedObjectIds_.empty())
            hideOrShow(*selectionStyler_, selectedObjectIds_, false);
        modelStyler_->clear();
    }
    if (selectionModelStyler_)
        selectionModelStyler_->clear();
    modelObjectIds_.clear();
    selectedModelNodes_.clear();
}

void Sublayer::Impl::setObjectModelTable(const ObjectModelTable* table)
{
    if (objectModelTable_)
        clearModelObjects();
    if (!hasModels_) {
        objectModelTable_ = nullptr;
        return;
    }
    objectModelTable_ = table;
    fillModelObjectIds();
    if (modelStyler_ && !modelObjectIds_.empty()) {
        addModelNodes();
        if (modelLodActive(modelStyler_, lastScale_) && drawingStyler_)
            hideOrShow(*drawingStyler_, modelObjectIds_, true);
        geometryChanged_ = true;
    }
    addSelectedModelNodes();
}

void Sublayer::Impl::addSelectedModelNodes()
{
    if (!selectionModelStyler_)
        return;
    ObjectIdSet selectedModels;
    for (std::uint32_t id : selectedObjectIds_) {
        ISceneNode* selection = selectedNode(id);
        if (modelObjectIds_.count(id) == 0 || !selection)
            continue;
        const SceneNodePtr model = makeModelNode(id);
        if (!model)
            continue;
        selectedModels.insert(id);
        selectedModelNodes_[selection] = model;
        selectionModelStyler_->addNode(model.get(), stylerParameter(selectionParameters_[id]));
    }
    if (selectedModels.empty())
        return;
    if (modelStyler_)
        hideOrShow(*modelStyler_, selectedModels, true);
    if (modelLodActive(selectionModelStyler_, lastScale_)) {
        if (selectionStyler_)
            hideOrShow(*selectionStyler_, selectedModels, true);
        geometryChanged_ = true;
    }
}

void Sublayer::Impl::setObjectGeometryVisible(std::uint32_t objectId, bool visible)
{
    const ObjectIdSet ids{objectId};
    if (drawingStyler_) {
        const bool modelShown = modelObjectIds_.count(objectId) != 0 && modelLodActive(modelStyler_, lastScale_);
        hideOrShow(*drawingStyler_, ids, !visible || modelShown);
    }
    if (modelStyler_)
        hideOrShow(*modelStyler_, ids, !visible);
}

void Sublayer::Impl::addSelectedNode(std::uint32_t objectId, const SceneNodePtr& node,
                                     const boost::optional<std::int32_t>& parameter)
{
    selectedObjectIds_.insert(objectId);
    selectionParameters_.emplace(objectId, parameter);
    const bool isModel = selectionModelStyler_ && modelObjectIds_.count(objectId) != 0;
    if (selectionStyler_) {
        selectionStyler_->addNode(node.get(), stylerParameter(parameter));
        if (isModel && modelLodActive(selectionModelStyler_, lastScale_))
            visitSceneNodes(node.get(),
                            boost::bind(&setOverrideGeometryVisibleFlag, _1, ObjectIdSet{objectId}, true));
    }
    if (isModel) {
        if (const SceneNodePtr model = makeModelNode(objectId)) {
            selectedModelNodes_[node.get()] = model;
            selectionModelStyler_->addNode(model.get(), stylerParameter(parameter));
        }
    }
    geometryChanged_ = true;
}

void Sublayer::Impl::removeSelectedNode(std::uint32_t objectId, const SceneNodePtr& node)
{
    if (selectionStyler_)
        selectionStyler_->removeNode(node.get());
    if (selectionModelStyler_) {
        const auto model = selectedModelNodes_.find(node.get());
        if (model != selectedModelNodes_.end()) {
            selectionModelStyler_->removeNode(model->second.get());
            selectedModelNodes_.erase(model);
        }
    }
    selectedObjectIds_.erase(objectId);
    selectionParameters_.erase(objectId);
    geometryChanged_ = true;
}

} // namespace tmrender
} // namespace tme
