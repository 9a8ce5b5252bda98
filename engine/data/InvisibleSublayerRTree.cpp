#include "engine/data/InvisibleSublayerRTree.h"

#include "engine/construction/RTreeNode.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometrySection.h"
#include "engine/data/SublayerRTree.h"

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

void InvisibleSublayerRTree::hitTest(IIdentifyProcessor& processor, const PickRay& ray, const MapPlane& plane,
                                     float spaceUnit) const
{
    const float* o = ray.origin;
    const float* dir = ray.direction;
    const float t = plane.nx * dir[0] + plane.ny * dir[1] + plane.nz * dir[2];
    float cx = o[0], cy = o[1], r = 0;
    if (t != 0) {
        const float s = -(plane.nx * o[0] + plane.ny * o[1] + plane.nz * o[2] + plane.d) / t;
        const float p[3] = {o[0] + s * dir[0], o[1] + s * dir[1], o[2] + s * dir[2]};
        cx = p[0];
        cy = p[1];
        const float k = ray.aperture == 0 ? std::numeric_limits<float>::max() : 1 / ray.aperture;
        const float dx = o[0] - p[0], dy = o[1] - p[1], dz = o[2] - p[2];
        r = std::sqrt(dx * dx + dy * dy + dz * dz) * std::sqrt(k - 1);
    }
    const auto toMap = [spaceUnit](float value) { return round_to_int32(value * spaceUnit * 100.0f); };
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
