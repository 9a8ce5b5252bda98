#include "engine/data/InvisibleSublayerRTree.h"

#include "engine/construction/RTreeNode.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometrySection.h"
#include "engine/data/SublayerRTree.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/ISceneViewPort.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace tme {
namespace tmrender {

std::int32_t identify_class_of(std::uint32_t geometryType)
{
    switch (geometryType) {
    case 0:
    case 10:
    case 11:
        return 0;
    case 1:
    case 2:
        return 1;
    case 3:
    case 4:
    case 5:
        return 2;
    case 6:
        return 3;
    default:
        throw std::runtime_error("Geometry type is not supported for identify");
    }
}

InvisibleSublayerRTree::InvisibleSublayerRTree(std::uint32_t sublayer, std::int32_t identifyClass,
                                               tml::IReadFile* file, const boost::shared_ptr<GeometrySection>& geometry,
                                               const boost::shared_ptr<RTreeNode>& root, std::uint32_t geometryType)
    : sublayer_(sublayer), identifyClass_(identifyClass), file_(file), geometry_(geometry), root_(root),
      geometryType_(geometryType)
{
}

InvisibleSublayerRTree::~InvisibleSublayerRTree()
{
    root_.reset();
    geometry_.reset();
}

void InvisibleSublayerRTree::hitTest(IIdentifyProcessor& processor, const ISceneViewPort& viewport) const
{
    const SIdentifyShape* shape =
        processor.currentShape(static_cast<IIdentifyProcessor::IdentifyiedObjectType>(identifyClass_));
    if (!shape)
        return;
    const tmmath::vector3r& o = shape->apex;
    const tmmath::vector3r& dir = shape->axis;
    const tmmath::plane3r& plane = tmmath::MapPlane;
    const float t = plane.normal.x * dir.x + plane.normal.y * dir.y + plane.normal.z * dir.z;
    float cx = o.x, cy = o.y, r = 0;
    if (t != 0) {
        const float s = -(plane.normal.x * o.x + plane.normal.y * o.y + plane.normal.z * o.z + plane.d) / t;
        const tmmath::vector3r p{o.x + s * dir.x, o.y + s * dir.y, o.z + s * dir.z};
        cx = p.x;
        cy = p.y;
        const float k = shape->cosSquared == 0 ? std::numeric_limits<float>::max() : 1 / shape->cosSquared;
        const float dx = o.x - p.x, dy = o.y - p.y, dz = o.z - p.z;
        r = std::sqrt(dx * dx + dy * dy + dz * dz) * std::sqrt(k - 1);
    }
    const auto toMap = [&viewport](float value) { return round_to_int32(viewport.spaceToMetres(value) * 100.0f); };
    const tmmath::rect2i search{toMap(cx - r), toMap(cy - r), toMap(cx + r), toMap(cy + r)};

    if (!root_ || !geometry_)
        return;
    std::vector<RTreeNode*> pending{root_.get()};
    while (!pending.empty()) {
        RTreeNode* node = pending.back();
        pending.pop_back();
        if (node != root_.get() && node->nextSibling())
            pending.push_back(node->nextSibling());
        if (!rects_intersect(search, node_bounds(*node)))
            continue;
        const RTreeLeafData* leaf = node->leafData();
        if (!leaf) {
            if (node->firstChild())
                pending.push_back(node->firstChild());
            continue;
        }
        // A leaf whose data ends before it starts holds nothing that can be read.
        if (leaf->object_count == 0 || node->geometryEnd() < leaf->geometry_start)
            continue;
        SceneNodePtr scene;
        {
            const auto construction = geometry_->read_geometry(
                file_, sublayer_, leaf->geometry_start, node->geometryEnd() - leaf->geometry_start, leaf->first_object,
                leaf->capacity_hint, geometryType_, nullptr);
            if (construction)
                scene = construction->constructSceneNode();
        }
        if (scene)
            scene->hitTest(processor);
    }
}

} // namespace tmrender
} // namespace tme
