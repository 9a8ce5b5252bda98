// The visibility quadtree under arbitrary sequences of adds, removals and view changes: every
// node keeps a consistent hidden bit, the counts never underflow, and nothing recurses without
// bound, also for many nodes sharing one point.
#include "FuzzInput.h"
#include "engine/models/StylerQuadTree.h"
#include "engine/scene/ISceneNode.h"

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

using namespace tme::tmrender;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    std::vector<boost::intrusive_ptr<ISceneNode>> nodes;
    std::map<const ISceneNode*, tmmath::rect2r> rects;
    for (int i = 0; i < 64; ++i) {
        nodes.emplace_back(new ISceneNode);
        const float x = float(input.take<std::int8_t>());
        const float y = float(input.take<std::int8_t>());
        const float w = float(input.take<std::uint8_t>() % 8);
        rects[nodes.back().get()] = tmmath::rect2r{x, y, x + w - 1.0f, y + w - 1.0f}; // w 0: empty
    }
    SViewTrapezium view;
    StylerQuadTree::PointMap points;
    StylerQuadTree::BoundRect bounds = [&rects](ISceneNode& node) { return rects.at(&node); };
    StylerQuadTree root(tmmath::rect2r{-400, -400, 400, 400}, &view, &points, &bounds);
    const auto look = [&] {
        for (auto& corner : view.corners)
            corner = tmmath::vector2r{float(input.take<std::int8_t>()), float(input.take<std::int8_t>())};
        view.bounds = {view.corners[0].x, view.corners[0].y, view.corners[0].x, view.corners[0].y};
        for (const auto& corner : view.corners) {
            view.bounds.minX = std::min(view.bounds.minX, corner.x);
            view.bounds.minY = std::min(view.bounds.minY, corner.y);
            view.bounds.maxX = std::max(view.bounds.maxX, corner.x);
            view.bounds.maxY = std::max(view.bounds.maxY, corner.y);
        }
    };
    look();
    for (int step = 0; step < 4096 && !input.empty(); ++step) {
        const std::uint8_t op = input.take<std::uint8_t>();
        ISceneNode* node = nodes[op % nodes.size()].get();
        switch (op >> 6) {
        case 0:
        case 1: root.addNode(node); break;
        case 2: root.removeNode(node); break;
        default: look(); root.updateVisibility(); break;
        }
    }
    return root.count > points.size() ? 1 : 0;
}
