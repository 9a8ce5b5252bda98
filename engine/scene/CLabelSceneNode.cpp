#include "engine/scene/CLabelSceneNode.h"

#include "engine/labels/ILabelObject.h"
#include "engine/scene/ILabelMaterial.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/make_shared.hpp>

namespace tme {
namespace tmrender {

ILabelMaterial* labelMaterialOf(ISceneNode* node)
{
    if (!node)
        return nullptr;
    switch (node->typeCode()) {
    case 0x1805:
    case 0x80000805:
    case 0xa0000805:
        return dynamic_cast<ILabelMaterial*>(node);
    default:
        return nullptr;
    }
}

CLabelSceneNode::CLabelSceneNode() : data(boost::make_shared<TransientData>()) {}

CLabelSceneNode::~CLabelSceneNode()
{
    data.reset();
    labelObject.reset();
}

void CLabelSceneNode::setIdentifier(std::uint32_t id, std::uint32_t subId)
{
    objectId = id;
    objectSubId = subId;
    identifiable = true;
}

void CLabelSceneNode::setText(const std::wstring& text, SVectorStream* anchorPoints, std::int32_t multiPoint)
{
    auto fresh = boost::make_shared<TransientData>();
    fresh->anchorPoints = anchorPoints;
    fresh->text = text;
    fresh->multiPoint = multiPoint;
    // A point needs both x and y inside the stream; a one-word stream holds no points.
    if (anchorPoints && anchorPoints->data && anchorPoints->components >= 2) {
        tmmath::rect2r& bounds = fresh->anchorBounds;
        for (std::uint32_t i = 0; i < anchorPoints->count; ++i) {
            const float* point = anchorPoints->data + std::size_t(i) * anchorPoints->components;
            if (point[0] < bounds.minX)
                bounds.minX = point[0];
            if (point[0] > bounds.maxX)
                bounds.maxX = point[0];
            if (point[1] < bounds.minY)
                bounds.minY = point[1];
            if (point[1] > bounds.maxY)
                bounds.maxY = point[1];
        }
    }
    data = fresh;
}

tmmath::rect2r CLabelSceneNode::computeLocalBoundRect()
{
    return data ? data->anchorBounds : emptyRect();
}

void CLabelSceneNode::ensureLabelObject()
{
    ILabelMaterial* material = labelMaterialOf(findMaterialNode());
    if (labelObject && data->labelMaterial == material)
        return;
    if (labelObject)
        labelObject->releaseLabel();
    labelObject.reset();
    data->labelMaterial = material;
    if (!material)
        return; // no label material above: the label is skipped
    labelObject = material->createLabelObject(data->text, data->anchorPoints.get(), data->multiPoint, data->vAlign,
                                              data->hAlign, priority, data->sharedData);
}

void CLabelSceneNode::releaseRenderResources()
{
    if (labelObject)
        labelObject->releaseLabel();
    LocalBoundRectSceneNode::releaseRenderResources();
}

void CLabelSceneNode::collectLabels(SRenderTreeContext& context)
{
    if (flags & hidden_mask)
        return;
    ensureLabelObject();
    if (labelObject) {
        labeling::IObject* placement = labelObject->prepareLabel(context, getLabelingId());
        if (placement && context.labelTree)
            context.labelTree->addSource(placement);
    }
    LocalBoundRectSceneNode::collectLabels(context);
}

void CLabelSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    ensureLabelObject();
    if (labelObject)
        labelObject->prepareRenderNode(context);
    if (flags & hidden_mask)
        return;
    if (labelObject)
        labelObject->submitRenderNode(context);
    LocalBoundRectSceneNode::constructRenderTree(context);
}

bool CLabelSceneNode::acceptPlacement(std::int32_t position, float offset)
{
    ensureLabelObject();
    return !labelObject || labelObject->tryShow(position, offset);
}

void CLabelSceneNode::onPlacementAccepted()
{
    ensureLabelObject();
    if (labelObject)
        labelObject->confirmLabelShown();
}

void CLabelSceneNode::rejectPlacement()
{
    ensureLabelObject();
    if (labelObject)
        labelObject->hideLabel();
}

} // namespace tmrender
} // namespace tme
