#include "engine/construction/SceneBranchBuilders.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/models/CPrimitiveSetWithFlagsSceneNode.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CRasterSceneNode.h"
#include "engine/scene/CVertexSceneNode.h"

#include <boost/intrusive_ptr.hpp>

#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

tmmath::rect2r rect_of(const Bounds4& bounds)
{
    return {bounds.v[0], bounds.v[1], bounds.v[2], bounds.v[3]};
}

template <typename Node>
using NodeRef = boost::intrusive_ptr<Node>;

SceneNodePtr build_raster_branch(const RasterConstructionData& data)
{
    NodeRef<LocalBoundRectSceneNode> root(new LocalBoundRectSceneNode);
    Bounds4 bounds;
    for (const auto& item : data.items) {
        bounds.add(item.x, item.y);
        NodeRef<CRasterSceneNode> icon(new CRasterSceneNode);
        icon->setRaster(tmmath::vector2r{item.x, item.y}, 0);
        if (data.identifiable)
            icon->setIdentifier(item.identifier, data.sublayer, IIdentifyProcessor::identified_geometry);
        root->addChild(icon.get());
    }
    root->setLocalBoundRect(rect_of(bounds));
    return root;
}

// An icon that takes part in placement, with its labeling pair (sublayer, label).
NodeRef<CLabelableRasterSceneNode> labelable_icon(std::uint16_t priority, std::uint16_t rasterKey, float x, float y,
                                                  float z, std::uint32_t label, std::uint32_t identifier,
                                                  bool identifiable, std::uint32_t sublayer)
{
    NodeRef<CLabelableRasterSceneNode> icon(new CLabelableRasterSceneNode(priority, rasterKey));
    const float position[3] = {x, y, z};
    icon->setRaster(position, 0);
    if (identifiable)
        icon->setIdentifier(identifier, sublayer, IIdentifyProcessor::identified_geometry);
    icon->setLabelingId(label, sublayer);
    return icon;
}

SceneNodePtr build_labelable_raster_branch(const LabelableRasterConstructionData& data)
{
    NodeRef<LocalBoundRectSceneNode> root(new LocalBoundRectSceneNode);
    Bounds4 bounds;
    for (const auto& item : data.items) {
        bounds.add(item.x, item.y);
        auto icon = labelable_icon(std::uint16_t(item.icon), 0, item.x, item.y, item.z, item.label, item.identifier,
                                   data.identifiable, data.sublayer);
        root->addChild(icon.get());
    }
    root->setLocalBoundRect(rect_of(bounds));
    return root;
}

SceneNodePtr build_poi_branch(const PoiWithTextConstructionData& data)
{
    NodeRef<LocalBoundRectSceneNode> root(new LocalBoundRectSceneNode);
    SceneNodePtr icons(new ISceneNode), captions(new ISceneNode);
    root->addChild(icons.get());
    Bounds4 bounds;
    for (const auto& item : data.items) {
        bounds.add(item.x, item.y);
        auto icon = labelable_icon(item.icon1, item.icon2, item.x, item.y, item.z, item.label, item.identifier,
                                   data.identifiable, data.sublayer);
        icons->addChild(icon.get());
        if (item.caption.empty())
            continue;
        NodeRef<CLabelSceneNode> caption(new CLabelSceneNode);
        caption->setIdentifier(item.identifier, data.sublayer);
        StreamRef<SVectorStream> point(new SVectorStream);
        float at[3] = {item.x, item.y, item.z};
        point->assign(at, 1, 7, true); // three floats
        caption->setText(item.caption, point.get(), 0);
        caption->setTextStyleA(1);
        caption->setTextStyleB(0);
        caption->setPriority(item.captionPriority);
        captions->addChild(caption.get());
        caption->setSharedData(icon.get());
    }
    if (captions->getFirstChild())
        root->addChild(captions.get());
    root->setLocalBoundRect(rect_of(bounds));
    return root;
}

SceneNodePtr build_text_branch(const TextConstructionData& data)
{
    SceneNodePtr root(new ISceneNode);
    for (const auto& item : data.items) {
        NodeRef<CLabelSceneNode> label(new CLabelSceneNode);
        label->setIdentifier(item->identifier, data.sublayer);
        SVectorStream* points = item->path.get();
        label->setText(item->text, points, points && points->count > 1 ? 1 : 0);
        label->setTextStyleA(std::int32_t(item->styleA));
        label->setTextStyleB(std::int32_t(item->styleB));
        label->setPriority(std::uint16_t(item->priority + 3));
        root->addChild(label.get());
    }
    return root;
}

// The child node of one map object for a geometry type of 1 to 5.
NodeRef<CPrimitiveSetSceneNode> primitive_set_node(std::uint32_t geometryType,
                                                   const PrimitiveSetConstructionData::DataItem& item)
{
    switch (geometryType) {
    case 1: {
        NodeRef<CPrimitiveSetWithFlagsSceneNode> node(new CPrimitiveSetWithFlagsSceneNode);
        node->flags.assign(item.lineFlags, item.lineFlags + 2);
        return node;
    }
    case 2:
    case 4: {
        NodeRef<CPrimitiveSetWithLevelSceneNode> node(new CPrimitiveSetWithLevelSceneNode);
        node->level = std::uint32_t(item.level);
        return node;
    }
    case 3:
        return NodeRef<CPrimitiveSetSceneNode>(new CPrimitiveSetSceneNode);
    case 5: {
        NodeRef<CPrimitiveSetWithHeightSceneNode> node(new CPrimitiveSetWithHeightSceneNode);
        node->height = item.height;
        return node;
    }
    default:
        throw std::runtime_error("PrimitiveSetConstructionData::constructSceneNode: unknown geometry type");
    }
}

// Whether every vertex the primitive names lies in a stream of `vertexCount` vertices.
bool primitive_in_stream(const SPrimitive& primitive, std::uint32_t vertexCount)
{
    if (primitive.kind == 0)
        return std::uint64_t(primitive.first) + primitive.count <= vertexCount;
    if (primitive.kind != 2)
        return false;
    for (std::uint16_t index : primitive.indexes)
        if (index >= vertexCount)
            return false;
    return true;
}

SceneNodePtr build_primitive_set_branch(const PrimitiveSetConstructionData& data)
{
    NodeRef<CVertexSceneNode> root(new CVertexSceneNode);
    SVertexStream* stream = data.vertexStream();
    const std::uint32_t vertexCount = stream ? stream->count : 0;
    const auto identifyType = IIdentifyProcessor::IdentifyiedObjectType(data.identifyKind);
    for (const auto& item : data.items) {
        auto child = primitive_set_node(data.geometryType, *item);
        if (data.identifiable)
            child->setIdentifier(item->identifier, data.sublayer, identifyType);
        child->setPrimitives(stream, root.get());
        // Primitives naming vertices past the stream are left out, as are kinds the map data
        // does not produce.
        for (const auto& primitive : item->primitives) {
            if (!primitive_in_stream(*primitive, vertexCount))
                continue;
            if (primitive->kind == 0)
                child->addPrimitive(std::int32_t(primitive->mode), primitive->first, primitive->count,
                                    primitive->flags);
            else
                child->addIndexedPrimitive(std::int32_t(primitive->mode), primitive->indexes.data(),
                                           std::uint32_t(primitive->indexes.size()), primitive->flags, true);
        }
        root->addChild(child.get());
        child->setLocalBoundRect(rect_of(item->bounds));
    }
    if (stream)
        root->setVertexStream(stream, 0, rect_of(data.bounds));
    else
        root->setLocalBoundRect(rect_of(data.bounds));
    return root;
}

} // namespace

SceneNodePtr build_scene_branch(ISceneConstruction& construction)
{
    if (auto* primitives = dynamic_cast<PrimitiveSetConstructionData*>(&construction))
        return build_primitive_set_branch(*primitives);
    if (auto* rasters = dynamic_cast<RasterConstructionData*>(&construction))
        return build_raster_branch(*rasters);
    if (auto* texts = dynamic_cast<TextConstructionData*>(&construction))
        return build_text_branch(*texts);
    if (auto* labelable = dynamic_cast<LabelableRasterConstructionData*>(&construction))
        return build_labelable_raster_branch(*labelable);
    if (auto* pois = dynamic_cast<PoiWithTextConstructionData*>(&construction))
        return build_poi_branch(*pois);
    return {};
}

} // namespace tmrender
} // namespace tme
