// The sublayer trees' view walks against Boost.Geometry's R-tree, and one loading pass against
// building the same parameter table.
//
// Tree: 65,536 leaves in a 256 x 256 grid of slightly overlapping squares, grouped four by four
// into a tree of fan-out 16 (as the map data's trees are). For each of a set of turned views, ours
// runs get_nodes (the leaves meeting the view trapezium) and make_node_loading_tasks (the unloaded
// leaves meeting the view's rectangle, a quarter of the leaves loaded); Boost's bulk-loaded rtree
// (quadratic<16>) answers the rectangle query, then the same trapezium test and the same loaded
// check are run over its answer. Both must find the same leaves. Goal: ours/Boost <= 1.5.
//
// Loading pass: for 4 scenes and 2 cities of 60 sublayers, every item's view and keep rectangles
// from the scene's trapezium, put into a new table; against inserting the finished items into a
// std::map table of the same shape, which must come out equal. Goal: ours/map <= 3.
#include "bench/bench_goal.h"
#include "bench/bench_timing.h"
#include "engine/construction/RTreeNode.h"
#include "engine/data/LoadingPass.h"
#include "engine/data/LoadingTypes.h"
#include "engine/data/SublayerRTree.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using namespace tme::tmrender;
using BoostPoint = bg::model::point<std::int32_t, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostValue = std::pair<BoostBox, RTreeNode*>;
using BoostTree = bgi::rtree<BoostValue, bgi::quadratic<16>>;

constexpr int grid = 256;       // leaves per side
constexpr std::int32_t cell = 1000;
constexpr std::int32_t overlap = 50;

struct Fixture
{
    unicore::mutex guard;
    boost::shared_ptr<RTreeNode> root;
    std::vector<RTreeNode*> leaves;
    std::unique_ptr<SublayerSharedRTreeWithOrdinals> tree;
    std::unique_ptr<BoostTree> boostTree;
    std::vector<ViewTrapezium> views;

    Fixture()
    {
        // Level 0: the leaves in grid order; each further level groups 4 x 4 nodes of the one below.
        std::vector<RTreeNode*> level(grid * grid);
        for (int y = 0; y < grid; ++y)
            for (int x = 0; x < grid; ++x) {
                auto* leaf = new RTreeNode(x * cell - overlap, y * cell - overlap, (x + 1) * cell + overlap,
                                           (y + 1) * cell + overlap, 0, 10, 0, 0, 0, 0, &guard);
                level[y * grid + x] = leaf;
                leaves.push_back(leaf);
            }
        for (int side = grid; side > 1; side /= 4) {
            const int up = side / 4;
            std::vector<RTreeNode*> parents(up * up);
            for (int py = 0; py < up; ++py)
                for (int px = 0; px < up; ++px) {
                    RTreeNode* first = level[(py * 4) * side + px * 4];
                    RTreeNode* last = level[(py * 4 + 3) * side + px * 4 + 3];
                    auto* parent = new RTreeNode(first->minX(), first->minY(), last->maxX(), last->maxY(), 0, &guard);
                    RTreeNode* previous = nullptr;
                    for (int cy = 0; cy < 4; ++cy)
                        for (int cx = 0; cx < 4; ++cx) {
                            RTreeNode* child = level[(py * 4 + cy) * side + px * 4 + cx];
                            if (previous)
                                previous->setNextSibling(child);
                            else
                                parent->setFirstChild(child);
                            previous = child;
                        }
                    parents[py * up + px] = parent;
                }
            level.swap(parents);
        }
        root.reset(level.front());
        tree.reset(new SublayerSharedRTreeWithOrdinals(SublayerId(1, 0), root));

        std::mt19937 random(11);
        for (std::size_t i = 0; i < leaves.size(); i += 4)
            tree->add_loaded_geometry(leaves[(i * 7919) % leaves.size()], {});

        std::vector<BoostValue> values;
        for (RTreeNode* leaf : leaves)
            values.emplace_back(BoostBox({leaf->minX(), leaf->minY()}, {leaf->maxX(), leaf->maxY()}), leaf);
        boostTree.reset(new BoostTree(values.begin(), values.end()));

        // Views of about 30 x 20 leaves, turned, over the whole grid.
        std::uniform_real_distribution<float> where(0.0f, float(grid * cell)), angle(0.0f, 6.2831853f);
        for (int v = 0; v < 64; ++v) {
            const float cx = where(random), cy = where(random), a = angle(random);
            const float hw = 15.0f * cell, hh = 10.0f * cell, near = 0.6f;
            auto at = [&](float dx, float dy) {
                return tmmath::vector2r{cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a)};
            };
            // Strip order: near left, near right, far left, far right; the near side is narrower.
            views.push_back(tmmath::make_trapezium(at(-hw * near, -hh), at(hw * near, -hh), at(-hw, hh), at(hw, hh)));
        }
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

struct Found
{
    std::size_t inView = 0, tasks = 0;
};

Found ours_walk()
{
    Fixture& f = fixture();
    Found found;
    std::vector<const RTreeNode*> nodes;
    for (const ViewTrapezium& view : f.views) {
        f.tree->get_nodes(&view, nodes);
        found.inView += nodes.size();
        const std::deque<NodeLoadingTask> tasks =
            make_node_loading_tasks(f.root.get(), {trapezium_bound_rect(view)}, SublayerId(1, 0));
        found.tasks += tasks.size();
    }
    return found;
}

Found boost_walk()
{
    Fixture& f = fixture();
    Found found;
    std::vector<BoostValue> hits;
    std::vector<const RTreeNode*> nodes;
    std::deque<NodeLoadingTask> tasks;
    for (const ViewTrapezium& view : f.views) {
        const tmmath::rect2i r = trapezium_bound_rect(view);
        hits.clear();
        f.boostTree->query(bgi::intersects(BoostBox({r.minX, r.minY}, {r.maxX, r.maxY})), std::back_inserter(hits));
        nodes.clear();
        for (const BoostValue& hit : hits)
            if (trapezium_meets_rect(view, node_bounds(*hit.second)))
                nodes.push_back(hit.second);
        found.inView += nodes.size();
        tasks.clear();
        for (const BoostValue& hit : hits)
            if (!is_leaf_loaded(hit.second))
                tasks.emplace_back(1, 0, hit.second);
        found.tasks += tasks.size();
    }
    return found;
}

// ---- loading pass ----

constexpr std::uint32_t cities = 2, sublayers = 60, scenes = 4;

std::vector<ViewTrapezium>& scene_views()
{
    static std::vector<ViewTrapezium> views = [] {
        std::vector<ViewTrapezium> out;
        for (std::uint32_t s = 0; s < scenes; ++s) {
            const float x = 1000.0f * s, y = 500.0f * s;
            out.push_back(tmmath::make_trapezium({x, y}, {x + 800.4f, y}, {x - 200.6f, y + 600.5f},
                                                 {x + 1000.5f, y + 600.5f}));
        }
        return out;
    }();
    return views;
}

LoadingParamsPtr ours_pass()
{
    const auto& views = scene_views();
    auto table = boost::make_shared<LoadingParams>();
    const boost::optional<ViewCentre> previous = ViewCentre(10, 10);
    for (std::uint32_t c = 1; c <= cities; ++c)
        for (std::uint32_t i = 0; i < sublayers; ++i) {
            auto& perScene = (*table)[SublayerId(c, i)];
            for (std::uint32_t s = 0; s < scenes; ++s) {
                LoadingParamItem item;
                fill_item_rects(views[s], s % 2 == 1, previous, item);
                item.load = item.keep = (i + s) % 3 != 0;
                perScene.emplace(s + 1, item);
            }
        }
    return table;
}

LoadingParamsPtr map_table(const std::vector<LoadingParamItem>& items)
{
    auto table = boost::make_shared<LoadingParams>();
    std::size_t k = 0;
    for (std::uint32_t c = 1; c <= cities; ++c)
        for (std::uint32_t i = 0; i < sublayers; ++i) {
            auto& perScene = (*table)[SublayerId(c, i)];
            for (std::uint32_t s = 0; s < scenes; ++s)
                perScene.emplace(s + 1, items[k++]);
        }
    return table;
}

std::vector<LoadingParamItem> finished_items()
{
    std::vector<LoadingParamItem> items;
    const LoadingParamsPtr table = ours_pass();
    for (const auto& sublayer : *table)
        for (const auto& entry : sublayer.second)
            items.push_back(entry.second);
    return items;
}

void BM_OursViewWalk(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ours_walk());
}
BENCHMARK(BM_OursViewWalk);

void BM_BoostViewWalk(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(boost_walk());
}
BENCHMARK(BM_BoostViewWalk);

void BM_LoadingPass(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ours_pass());
}
BENCHMARK(BM_LoadingPass);

void BM_MapTable(benchmark::State& state)
{
    const auto items = finished_items();
    for (auto _ : state)
        benchmark::DoNotOptimize(map_table(items));
}
BENCHMARK(BM_MapTable);

// The two tables hold the same sublayers with the same scenes and the same loading choices.
bool same_tables(const LoadingParams& a, const LoadingParams& b)
{
    if (a.size() != b.size())
        return false;
    for (const auto& sublayer : a) {
        const auto other = b.find(sublayer.first);
        if (other == b.end() || other->second.size() != sublayer.second.size())
            return false;
        for (const auto& scene : sublayer.second) {
            const auto match = other->second.find(scene.first);
            if (match == other->second.end() || match->second.load != scene.second.load ||
                match->second.keep != scene.second.keep || match->second.view_rect != scene.second.view_rect ||
                match->second.keep_rect != scene.second.keep_rect)
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const Found ours = ours_walk(), theirs = boost_walk();
    bench_goal::requireSame(ours.inView == theirs.inView && ours.tasks == theirs.tasks,
                            "the leaves in view and the loading tasks (ours " + std::to_string(ours.inView) + ", " +
                                std::to_string(ours.tasks) + "; Boost " + std::to_string(theirs.inView) + ", " +
                                std::to_string(theirs.tasks) + ")");
    const auto items = finished_items();
    bench_goal::requireSame(same_tables(*ours_pass(), *map_table(items)), "the loading parameter table");
    std::printf("sublayer tree: %zu leaves, %zu views: %zu leaves in view, %zu tasks; loading pass: %u items\n",
                fixture().leaves.size(), fixture().views.size(), ours.inView, ours.tasks, cities * sublayers * scenes);
    benchmark::RunSpecifiedBenchmarks();
    bench_timing::compare("sublayer tree view walk", "Boost rtree", bench_goal::pairedSecondsPerCall(ours_walk, boost_walk),
                          bench_goal::Direction::AtMost, 1.5);
    bench_timing::compare("loading pass", "std::map table",
                          bench_goal::pairedSecondsPerCall(ours_pass, [&] { return map_table(items); }),
                          bench_goal::Direction::AtMost, 3);
    benchmark::Shutdown();
    return 0;
}
