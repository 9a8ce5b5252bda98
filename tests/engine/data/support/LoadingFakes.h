#pragma once

#include "engine/construction/RTreeNode.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/data/LoadingTypes.h"
#include "engine/data/SublayerRTree.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <deque>
#include <string>
#include <vector>

namespace loading_test {

// The axis-aligned view box (x0, y0)-(x1, y1) as a view trapezium.
inline tme::tmrender::ViewTrapezium box_view(float x0, float y0, float x1, float y1)
{
    return tmmath::make_trapezium({x0, y0}, {x1, y0}, {x0, y1}, {x1, y1});
}

using tme::tmrender::RTreeNode;
using tmmath::rect2i;

// A geometry that remembers which leaf it was made for.
struct FakeGeometry : tme::tmrender::ISceneConstruction
{
    explicit FakeGeometry(int tag = 0) : tag(tag) {}
    int tag;
};

inline boost::shared_ptr<tme::tmrender::ISceneConstruction> geometry(int tag = 0)
{
    return boost::make_shared<FakeGeometry>(tag);
}

// A tree of leaves under one root (or under groups of `fanout` under the root when fanout > 0),
// all sharing one guard. Leaf i holds i + 1 objects and has data [i * 10, i * 10 + 10).
struct TreeFixture
{
    explicit TreeFixture(const std::vector<rect2i>& leafRects, std::size_t fanout = 0)
    {
        auto makeLeaf = [&](std::size_t i) {
            const rect2i& r = leafRects[i];
            auto* leaf = new RTreeNode(r.minX, r.minY, r.maxX, r.maxY, 0, static_cast<std::uint16_t>(i + 1),
                                       static_cast<std::uint32_t>(i * 10), static_cast<std::uint32_t>(i * 10 + 10), 0,
                                       0, &guard);
            leaves.push_back(leaf);
            return leaf;
        };
        auto bounds = [&](std::size_t from, std::size_t to) {
            rect2i b = leafRects[from];
            for (std::size_t i = from; i < to; ++i) {
                b.minX = std::min(b.minX, leafRects[i].minX);
                b.minY = std::min(b.minY, leafRects[i].minY);
                b.maxX = std::max(b.maxX, leafRects[i].maxX);
                b.maxY = std::max(b.maxY, leafRects[i].maxY);
            }
            return b;
        };
        if (leafRects.size() == 1 && fanout == 0) {
            root.reset(makeLeaf(0));
            return;
        }
        const rect2i all = bounds(0, leafRects.size());
        root = boost::make_shared<RTreeNode>(all.minX, all.minY, all.maxX, all.maxY, 1, &guard);
        RTreeNode* previous = nullptr;
        const std::size_t step = fanout ? fanout : leafRects.size();
        for (std::size_t from = 0; from < leafRects.size(); from += step) {
            const std::size_t to = std::min(leafRects.size(), from + step);
            RTreeNode* parent = root.get();
            if (fanout) {
                const rect2i b = bounds(from, to);
                parent = new RTreeNode(b.minX, b.minY, b.maxX, b.maxY, 1, &guard);
                if (previous)
                    previous->setNextSibling(parent);
                else
                    root->setFirstChild(parent);
                previous = parent;
            }
            RTreeNode* last = nullptr;
            for (std::size_t i = from; i < to; ++i) {
                RTreeNode* leaf = makeLeaf(i);
                if (last)
                    last->setNextSibling(leaf);
                else
                    parent->setFirstChild(leaf);
                last = leaf;
            }
        }
    }

    // The indexes of the given leaves.
    std::vector<int> indexes(const std::vector<const RTreeNode*>& nodes) const
    {
        std::vector<int> out;
        for (const RTreeNode* node : nodes)
            for (std::size_t i = 0; i < leaves.size(); ++i)
                if (leaves[i] == node)
                    out.push_back(static_cast<int>(i));
        return out;
    }
    std::vector<int> indexes(const std::deque<tme::tmrender::NodeLoadingTask>& tasks) const
    {
        std::vector<const RTreeNode*> nodes;
        for (const auto& task : tasks)
            nodes.push_back(task.node);
        return indexes(nodes);
    }

    unicore::mutex guard;
    boost::shared_ptr<RTreeNode> root;
    std::vector<RTreeNode*> leaves;
};

// A sublayer that records what it is asked and answers one task per request with its id.
struct RecordingSublayer : tme::tmrender::ILoadingSublayer
{
    explicit RecordingSublayer(tme::tmrender::SublayerId sublayerId) : id(sublayerId) {}

    std::deque<tme::tmrender::NodeLoadingTask> get_loading_tasks(const tme::tmrender::SublayerLoadingRequest& r) override
    {
        requests.push_back(r);
        return {tme::tmrender::NodeLoadingTask(id.data_source, id.sublayer, nullptr)};
    }
    std::uint32_t get_object_count(const rect2i*) override { return 0; }
    std::uint32_t get_node_count(const rect2i*) override { return 0; }
    void add_loaded_geometry(RTreeNode* leaf, const boost::shared_ptr<tme::tmrender::ISceneConstruction>& g) override
    {
        loaded.push_back(leaf);
        loadedGeometry.push_back(g);
    }
    void purge_loaded_geometry(const std::vector<rect2i>& rects) override { purges.push_back(rects); }
    void purge_loaded_geometry() override { ++purgeAlls; }

    tme::tmrender::SublayerId id;
    std::vector<tme::tmrender::SublayerLoadingRequest> requests;
    std::vector<RTreeNode*> loaded;
    std::vector<boost::shared_ptr<tme::tmrender::ISceneConstruction>> loadedGeometry;
    std::vector<std::vector<rect2i>> purges;
    int purgeAlls = 0;
};

} // namespace loading_test
