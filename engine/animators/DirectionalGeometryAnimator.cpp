#include "engine/animators/DirectionalGeometryAnimator.h"

#include "engine/animators/SimpleMorphPrimitiveEnumerator.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <cmath>
#include <cstring>

namespace tme {

DirectionalShape directionalArrowShape(std::uint32_t moveRadius)
{
    const float s = static_cast<float>(moveRadius) / 300.0f;
    const float tip = 0.0507965087890625f * s;
    const float notch = -0.013916015625f * s;
    const float wing = 0.036865234375f * s;
    DirectionalShape shape;
    shape.vertices = {{0, tip}, {0, notch}, {-wing, -tip}, {0, tip}, {0, notch}, {wing, -tip}};
    shape.primitives.push_back({4, {}, 0, 6, 0});
    shape.primitives.push_back({3, {0, 2, 1, 5, 0}, 0, 5, 1});
    return shape;
}

DirectionalShape directionalMarkerShape(std::uint32_t stopRadius, std::uint32_t level1Percent,
                                        std::uint32_t level2Percent)
{
    const float r1 = static_cast<float>(stopRadius) / 100.0f * 0.0152587890625f;
    const float r2 = r1 * (static_cast<float>(level1Percent) / 100.0f);
    const float r3 = r1 * (static_cast<float>(level2Percent) / 100.0f);
    DirectionalShape shape;
    for (int k = 0; k < 16; ++k) {
        const float a = (2.0f * 3.1415927f) * static_cast<float>(k) * 0.0625f;
        const float c = std::cos(a), s = std::sin(a);
        shape.vertices.push_back({r1 * c, r1 * s});
        shape.vertices.push_back({r2 * c, r2 * s});
        shape.vertices.push_back({r3 * c, r3 * s});
    }
    auto ring = [](int offset, bool close) {
        std::vector<std::uint16_t> v;
        for (int k = 0; k < 16; ++k)
            v.push_back(static_cast<std::uint16_t>(3 * k + offset));
        if (close)
            v.push_back(static_cast<std::uint16_t>(offset));
        return v;
    };
    auto band = [](int inner) {
        std::vector<std::uint16_t> v;
        for (int k = 0; k < 16; ++k) {
            v.push_back(static_cast<std::uint16_t>(3 * k + inner));
            v.push_back(static_cast<std::uint16_t>(3 * k + inner + 1));
        }
        v.push_back(static_cast<std::uint16_t>(inner));
        v.push_back(static_cast<std::uint16_t>(inner + 1));
        return v;
    };
    const std::pair<int, std::vector<std::uint16_t>> lists[] = {
        {5, band(0)}, {3, ring(0, true)}, {3, ring(1, true)}, {5, band(1)}, {6, ring(2, false)}, {3, ring(2, true)},
    };
    const std::int32_t colours[] = {2, 2, 2, 3, 4, 4};
    for (int i = 0; i < 6; ++i)
        shape.primitives.push_back({lists[i].first, lists[i].second, 0,
                                    static_cast<std::uint32_t>(lists[i].second.size()), colours[i]});
    return shape;
}

namespace {

// Whether the node is a directional primitive set whose directional object has a direction: its
// morph parameter carries that flag as a raw 32-bit pattern.
bool nodeHasDirection(tmrender::IMorphAnimatedSceneNode* node)
{
    if (!dynamic_cast<tmrender::CDirectionalPrimitiveSetSceneNode*>(node))
        return false;
    const std::vector<float> parameters = node->getMorphParameters();
    if (parameters.empty())
        return false;
    std::uint32_t bits = 0;
    std::memcpy(&bits, parameters.data(), sizeof bits);
    return bits != 0;
}

} // namespace

DirectionalGeometryAnimator::DirectionalGeometryAnimator(std::uint32_t moveRadius, std::uint32_t stopRadius,
                                                         std::uint32_t stopLevel1Percent,
                                                         std::uint32_t stopLevel2Percent)
    : moveRadius(moveRadius), stopRadius(stopRadius), stopLevel1Percent(stopLevel1Percent),
      stopLevel2Percent(stopLevel2Percent)
{
}

void DirectionalGeometryAnimator::attach(tmrender::IAnimatedSceneNode* node)
{
    tmrender::IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph)
        return;
    const bool directed = nodeHasDirection(morph);
    morph->beginAnimation(2);
    morph->saveAnimationState();
    const DirectionalShape shape = directed ? directionalArrowShape(moveRadius)
                                            : directionalMarkerShape(stopRadius, stopLevel1Percent, stopLevel2Percent);
    morph->setMorphVertexStream(newPointStream(shape.vertices));
    SimpleMorphPrimitiveEnumerator enumerator;
    for (const DirectionalPrimitive& p : shape.primitives) {
        tmrender::CGraphicsPrimitive description;
        description.mode = p.type;
        description.count = p.count;
        if (p.indices.empty()) {
            description.indexKind = tmrender::NoIndices;
            description.data = p.first;
        } else {
            description.indexKind = tmrender::Indices16;
            description.data = reinterpret_cast<std::uintptr_t>(p.indices.data());
        }
        enumerator.addPrimitive(description);
        enumerator.addColorIndex(p.colorIndex);
    }
    morph->setMorphPrimitives(&enumerator);
    morph->invalidateMorphBounds();
    morph->restoreAnimationState(0);
}

void DirectionalGeometryAnimator::detach(tmrender::IAnimatedSceneNode* node)
{
    if (node)
        node->endAnimation();
}

} // namespace tme
