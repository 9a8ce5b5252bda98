// One label placement frame (sources offered, placed, retried, handed back) over 300, 1000 and
// 2000 point labels against greedy placement of the same rectangles in the same order over
// Boost.Geometry's R-tree. Both sides must show the same labels; the goal is ours/R-tree at 1000
// labels. Also reports the allocations of a steady frame of ours.
#include "bench_allocations.h"
#include "bench_goal.h"

#include "engine/labels/LabelingTree.h"
#include "engine/scene/CSceneViewPort.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace tme::tmrender;
using namespace tme::tmrender::labeling;
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<float, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;

constexpr float view_size = 1000.0f;

// One scene unit a dot, map y up from the bottom of the screen.
class FlatView : public CSceneViewPort
{
public:
    FlatView() : CSceneViewPort(1000.0f, 96.0f)
    {
        area = tmmath::make_trapezium({0, view_size}, {view_size, view_size}, {0, 0}, {view_size, 0});
    }
    const tmmath::vector2r& getScreenSize() const override { return screen; }
    const Trapezium& getVisibleArea() const override { return area; }
    int projectToScreen(const tmmath::vector3r& p, tmmath::vector2r& s) const override
    {
        s = {p.x, view_size - p.y};
        return 0;
    }
    tmmath::vector3r screenToMapPlane(const tmmath::vector2r& s) const override { return {s.x, view_size - s.y, 0}; }
    float spaceToMetres(float v) const override { return v; }
    float mapToScreen(float v) const override { return v; }

    tmmath::vector2r screen{view_size, view_size};
    Trapezium area;
};

// A point label with fixed answers that remembers the verdict.
class PointLabel : public IObject
{
public:
    PointLabel(std::uint32_t id, std::uint32_t priority, tmmath::vector2r size, tmmath::vector2r at)
        : id_{id, 0}, priority_(priority), size_(size), anchor_{at.x, at.y}
    {
    }
    ~PointLabel() override
    {
        if (object_)
            object_->release();
    }
    LabelingID getLabelingId() const override { return id_; }
    std::uint32_t getPriority() const override { return priority_; }
    tmmath::vector2r getSize() const override { return size_; }
    std::int32_t getHorizontalAlignment() const override { return 1; }
    std::int32_t getVerticalAlignment() const override { return 1; }
    tmmath::vector2r getOffset() const override { return {0, 0}; }
    void getMargins(float margins[4]) const override { std::fill(margins, margins + 4, 0.0f); }
    float getHeightScale() const override { return 1.0f; }
    IObject* getPartner() override { return nullptr; }
    float getPathParameter() const override { return 0; }
    std::int32_t getTopInset() const override { return 0; }
    std::int32_t getBottomInset() const override { return 0; }
    std::int32_t getSideInset() const override { return 0; }
    float getPathTrimLength() const override { return 0; }
    float getBandExtension() const override { return 0; }
    std::int32_t getPlacementKind() const override { return 0; }
    const float* getAnchorVertices(int* components, int* stride, int* count) override
    {
        if (components)
            *components = 2;
        if (stride)
            *stride = 8;
        if (count)
            *count = 1;
        return anchor_;
    }
    bool showAt(std::int32_t, float) override { return shown = true; }
    void confirmShown() override {}
    void hide() override { shown = false; }
    void resetVisibility() override {}
    bool isShown() const override { return shown; }
    IInternalData* getPlacementObject() const override { return object_; }
    void setPlacementObject(IInternalData* object) override { object_ = object; }

    // The label's rectangle on the map plane.
    Box box() const
    {
        return Box(Point(anchor_[0] - size_.x / 2, anchor_[1] - size_.y / 2),
                   Point(anchor_[0] + size_.x / 2, anchor_[1] + size_.y / 2));
    }

    bool shown = false;

private:
    LabelingID id_;
    std::uint32_t priority_;
    tmmath::vector2r size_;
    float anchor_[2];
    IInternalData* object_ = nullptr;
};

struct Scene
{
    explicit Scene(int n)
    {
        std::mt19937 random(1234u + unsigned(n));
        std::uniform_real_distribution<float> x(40.0f, view_size - 40.0f), w(20.0f, 70.0f), h(8.0f, 16.0f);
        std::uniform_int_distribution<std::uint32_t> priority(0, 9);
        for (int i = 0; i < n; ++i)
            labels.emplace_back(std::uint32_t(i + 1), priority(random), tmmath::vector2r{w(random), h(random)},
                                tmmath::vector2r{x(random), x(random)});
        for (PointLabel& l : labels)
            order.push_back(&l);
        std::stable_sort(order.begin(), order.end(), [](const PointLabel* a, const PointLabel* b) {
            return a->getPriority() > b->getPriority();
        });
    }

    int placeOurs(CTree& tree)
    {
        tree.beginFrame(&view);
        for (PointLabel& l : labels)
            tree.addSource(&l);
        tree.placeAll();
        tree.retryAll();
        int shown = 0;
        for (const PointLabel& l : labels)
            shown += l.shown;
        tree.endFrame();
        return shown;
    }

    // Greedy: in priority order (then identity), a label is shown when it meets no shown one.
    int placeGreedy(std::vector<bool>& shown)
    {
        rtree.clear();
        shown.assign(labels.size(), false);
        int count = 0;
        for (const PointLabel* l : order) {
            const Box b = l->box();
            if (rtree.qbegin(bgi::intersects(b)) != rtree.qend())
                continue;
            rtree.insert(b);
            shown[std::size_t(l->getLabelingId().first - 1)] = true;
            ++count;
        }
        return count;
    }

    FlatView view;
    std::vector<PointLabel> labels;
    std::vector<const PointLabel*> order;
    bgi::rtree<Box, bgi::quadratic<16>> rtree;
};

void BM_LabelFrame(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    CTree tree(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.placeOurs(tree));
}
BENCHMARK(BM_LabelFrame)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_GreedyRtreeFrame(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    std::vector<bool> shown;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.placeGreedy(shown));
}
BENCHMARK(BM_GreedyRtreeFrame)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

void reportGoals()
{
    for (int n : {300, 1000, 2000}) {
        Scene scene(n);
        CTree tree(0);
        scene.placeOurs(tree);
        std::vector<bool> greedy;
        scene.placeGreedy(greedy);
        bool same = true;
        for (std::size_t i = 0; i < scene.labels.size(); ++i)
            same = same && scene.labels[i].shown == greedy[i];
        bench_goal::requireSame(same, "the labels shown with " + std::to_string(n) + " labels");
        const auto times = bench_goal::pairedSecondsPerCall([&] { return scene.placeOurs(tree); },
                                                            [&] { return scene.placeGreedy(greedy); });
        const double ratio = times.first / times.second;
        if (n == 1000)
            bench_goal::ratio("label_frame_1000", "rtree", ratio, bench_goal::Direction::AtMost, 2.5,
                              "the R-tree side files rectangles only; ours also measures every label");
        else
            std::printf("label frame, %d labels: ours %.1f us, R-tree %.1f us: ours/rtree %.2f\n", n,
                        times.first * 1e6, times.second * 1e6, ratio);
        scene.placeOurs(tree); // steady state
        const long allocations = bench_allocations::during([&scene, &tree] { scene.placeOurs(tree); });
        std::printf("label frame, %d labels: %ld allocations in a steady frame\n", n, allocations);
    }
}

} // namespace

int main(int argc, char** argv)
{
    reportGoals();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
