// Icon rotation against Qt's smooth transformation, and line generalization against
// Boost.Geometry's simplify (Douglas-Peucker) at the same tolerance.
//
// A 64 × 64 premultiplied icon (a shaded disc with a pointer) turned to the 32 angles a
// directional icon is drawn at (0, 11.25, ... 348.75 degrees), by rotateRaster and by
// QImage::transformed with a rotation by the same angle and Qt::SmoothTransformation (bilinear).
// The outputs differ in size by a pixel or two, so the ratio is of the time per output pixel.
// Goal: ours/Qt <= 3.
//
// 500 lines of 200 points each (a random walk whose heading turns by up to ±30° per step of 1 to
// 5 units), each a line-strip node of its own, generalized by attaching a LineGeneralizationAnimator
// (maximum deviation 0.5, no long sections; the node pulls the replacement primitive, which holds
// its own index array); Boost simplifies the same lines into a linestring with a distance of 0.5.
// Goal: ours/Boost <= 1.
// Also reported: one near-straight line of 5000 points (noise well inside the corridor), which
// the corridor test handles in time quadratic in the run length by design.
// Before timing, both rotations must make images of nearly the same size at every angle, and
// both generalizations must keep a similar number of points of every line.
#include "bench/bench_goal.h"
#include "bench/bench_timing.h"
#include "engine/animators/LineGeneralizationAnimator.h"
#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/symbols/RasterRotation.h"

#include <QImage>
#include <QTransform>

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<float>;
using BoostLine = bg::model::linestring<BoostPoint>;
using tmmath::vector2r;

constexpr float tolerance = 0.5f;

constexpr int icon_size = 64;
constexpr int icon_angles = 32;

// A shaded disc with a pointer, premultiplied 0xAARRGGBB, soft at its rim.
std::vector<std::uint32_t> iconPixels()
{
    std::vector<std::uint32_t> pixels(icon_size * icon_size);
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) {
            const float dx = x + 0.5f - icon_size / 2.0f, dy = y + 0.5f - icon_size / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const bool pointer = dy < 0 && std::fabs(dx) < -dy * 0.3f;
            const float coverage = pointer ? 1.0f : std::max(0.0f, std::min(1.0f, 28.0f - r));
            const std::uint32_t a = static_cast<std::uint32_t>(coverage * 255.0f + 0.5f);
            const std::uint32_t shade = static_cast<std::uint32_t>(120 + 100 * (y / float(icon_size)));
            const std::uint32_t red = pointer ? 220 : 40, green = shade, blue = 255 - shade / 2;
            pixels[y * icon_size + x] = (a << 24) | ((red * a / 255) << 16) | ((green * a / 255) << 8) | (blue * a / 255);
        }
    return pixels;
}

struct IconFixture
{
    std::vector<std::uint32_t> pixels = iconPixels();
    tme::TInterface<tme::tmrender::ISurface> surface{
        new tme::tmrender::CSysMemSurface(tme::tmrender::SF_ARGB8888, {icon_size, icon_size}, pixels.data(), 0u)};
    tme::SourceRaster source{surface, 0.5f, 0.5f};
    QImage image{reinterpret_cast<const uchar*>(pixels.data()), icon_size, icon_size, icon_size * 4,
                 QImage::Format_ARGB32_Premultiplied};
};

IconFixture& icons()
{
    static IconFixture f;
    return f;
}

float iconAngle(int l) { return static_cast<float>(l) * 360.0f / icon_angles; }

// Output pixels made.
std::size_t oursRotate()
{
    std::size_t pixels = 0;
    for (int l = 0; l < icon_angles; ++l) {
        const tme::RotatedRaster turned = tme::rotateRaster(icons().source, iconAngle(l));
        pixels += std::size_t(turned.surface->getPixelCount());
    }
    return pixels;
}

// Qt's y axis points down as ours does, and its positive angles turn the other way.
std::size_t qtRotate()
{
    std::size_t pixels = 0;
    for (int l = 0; l < icon_angles; ++l) {
        const QImage turned = icons().image.transformed(QTransform().rotate(-iconAngle(l)), Qt::SmoothTransformation);
        pixels += std::size_t(turned.width()) * std::size_t(turned.height());
    }
    return pixels;
}

void BM_OursRotateIcon(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(oursRotate());
}
BENCHMARK(BM_OursRotateIcon);

void BM_QtTransformIcon(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(qtRotate());
}
BENCHMARK(BM_QtTransformIcon);

std::vector<std::vector<vector2r>> wigglyLines()
{
    std::mt19937 random(20);
    std::uniform_real_distribution<float> turn(-0.5236f, 0.5236f), step(1.0f, 5.0f);
    std::vector<std::vector<vector2r>> lines(500);
    for (auto& line : lines) {
        float x = 0, y = 0, heading = 0;
        for (int i = 0; i < 200; ++i) {
            line.push_back({x, y});
            heading += turn(random);
            const float s = step(random);
            x += s * std::cos(heading);
            y += s * std::sin(heading);
        }
    }
    return lines;
}

std::vector<vector2r> nearStraightLine()
{
    std::mt19937 random(21);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    std::vector<vector2r> line;
    for (int i = 0; i < 5000; ++i)
        line.push_back({static_cast<float>(i), noise(random)});
    return line;
}

// A line-strip node over its own vertex stream that keeps the replacement primitives it pulls.
class BenchLineNode : public tme::tmrender::IMorphAnimatedSceneNode
{
public:
    explicit BenchLineNode(const std::vector<vector2r>& points)
        : stream_(new tme::tmrender::SVertexStream),
          own_(tme::tmrender::LineStrip, 0, static_cast<std::uint32_t>(points.size()))
    {
        std::vector<vector2r> copy(points);
        stream_->assign(reinterpret_cast<std::uint8_t*>(copy.data()), static_cast<std::uint32_t>(copy.size()), 0, true);
    }
    ~BenchLineNode() override { release(); }

    std::size_t kept() const { return pulled_.empty() ? 0 : pulled_.front()->count; }

    bool beginAnimation(int) override { return true; }
    tme::tmrender::SVertexStream* getOriginalVertexStream() override { return stream_.get(); }
    std::uint32_t getVertexRange() override { return 0; }
    bool visitPrimitives(tme::tmrender::IMorphSourcePrimitiveEnumerator* e) override
    {
        return e->visitPrimitive(own_, own_.colorIndex);
    }
    bool visitMorphPrimitives(tme::tmrender::IMorphSourcePrimitiveEnumerator*) override { return true; }
    void setMorphVertexStream(tme::tmrender::SVertexStream* const&) override {}
    tme::tmrender::SVertexStream* getMorphVertexStream() override { return nullptr; }
    void setMorphVertexRenderNode(tme::tmrender::CVertexRenderNode*) override {}
    void setMorphVertexParameter(int) override {}
    void setMorphOption(int) override {}
    int getMorphOption() override { return 0; }
    void setMorphOptionB(int) override {}
    void morphDataChanged(const void*) override {}
    void invalidateMorphBounds() override {}
    void setMorphPrimitives(tme::tmrender::IMorphPrimitiveProvider* provider) override
    {
        release();
        tme::tmrender::CPrimitiveRenderNode* node = nullptr;
        while (provider->nextPrimitive(node)) {
            ++node->refCount;
            pulled_.push_back(node);
        }
    }
    std::vector<float> getMorphParameters() override { return {}; }

private:
    void release()
    {
        for (tme::tmrender::CPrimitiveRenderNode* node : pulled_)
            if (--node->refCount <= 0)
                delete node;
        pulled_.clear();
    }

    tme::tmrender::StreamRef<tme::tmrender::SVertexStream> stream_;
    tme::tmrender::CPrimitiveRenderNode own_;
    std::vector<tme::tmrender::CPrimitiveRenderNode*> pulled_;
};

std::vector<BoostLine> toBoost(const std::vector<std::vector<vector2r>>& lines)
{
    std::vector<BoostLine> out;
    for (const auto& line : lines) {
        BoostLine b;
        for (const vector2r& p : line)
            b.push_back(BoostPoint(p.x, p.y));
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<std::unique_ptr<BenchLineNode>> toNodes(const std::vector<std::vector<vector2r>>& lines)
{
    std::vector<std::unique_ptr<BenchLineNode>> nodes;
    for (const auto& line : lines)
        nodes.emplace_back(new BenchLineNode(line));
    return nodes;
}

struct Fixture
{
    std::vector<std::vector<vector2r>> lines = wigglyLines();
    std::vector<std::unique_ptr<BenchLineNode>> nodes = toNodes(lines);
    std::vector<BoostLine> boostLines = toBoost(lines);
    std::vector<std::vector<vector2r>> straight{nearStraightLine()};
    std::vector<std::unique_ptr<BenchLineNode>> straightNodes = toNodes(straight);
    std::vector<BoostLine> boostStraight = toBoost(straight);
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

std::size_t oursGeneralize(std::vector<std::unique_ptr<BenchLineNode>>& nodes)
{
    static tme::LineGeneralizationAnimator animator(tolerance, 0.0f);
    std::size_t total = 0;
    for (auto& node : nodes) {
        animator.attach(node.get());
        total += node->kept();
    }
    return total;
}

std::size_t boostSimplify(const std::vector<BoostLine>& lines)
{
    std::size_t total = 0;
    BoostLine out;
    for (const BoostLine& line : lines) {
        out.clear();
        bg::simplify(line, out, tolerance);
        total += out.size();
    }
    return total;
}

void BM_OursGeneralize200(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(oursGeneralize(fixture().nodes));
}
BENCHMARK(BM_OursGeneralize200);

void BM_BoostSimplify200(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(boostSimplify(fixture().boostLines));
}
BENCHMARK(BM_BoostSimplify200);

// The output sizes at every angle: ours and Qt's may differ by their rounding of the bounds.
bool sameRotatedSizes()
{
    for (int l = 0; l < icon_angles; ++l) {
        const tme::RotatedRaster turned = tme::rotateRaster(icons().source, iconAngle(l));
        const QImage qt = icons().image.transformed(QTransform().rotate(-iconAngle(l)), Qt::SmoothTransformation);
        const auto size = turned.surface->getSize();
        if (std::abs(int(size.x) - qt.width()) > 3 || std::abs(int(size.y) - qt.height()) > 3)
            return false;
    }
    return true;
}

// Every line keeps its ends and, on either side, a number of points within half and twice the
// other's: both simplified the same lines at the same tolerance, each by its own rule.
bool similarGeneralizations(std::vector<std::unique_ptr<BenchLineNode>>& nodes, const std::vector<BoostLine>& lines)
{
    static tme::LineGeneralizationAnimator animator(tolerance, 0.0f);
    BoostLine out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        animator.attach(nodes[i].get());
        out.clear();
        bg::simplify(lines[i], out, tolerance);
        const std::size_t ours = nodes[i]->kept(), theirs = out.size();
        if (ours < 2 || theirs < 2 || ours > 2 * theirs || theirs > 2 * ours)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Fixture& f = fixture();
    bench_goal::requireSame(sameRotatedSizes(), "the sizes of the rotated icons");
    bench_goal::requireSame(similarGeneralizations(f.nodes, f.boostLines), "the points kept of the 200-point lines");
    benchmark::RunSpecifiedBenchmarks();

    const std::size_t oursPixels = oursRotate(), qtPixels = qtRotate();
    const auto icon = bench_goal::pairedSecondsPerCall(oursRotate, qtRotate);
    std::printf("icon rotation: %dx%d at %d angles: ours %zu pixels in %s, Qt smooth %zu pixels in %s\n", icon_size,
                icon_size, icon_angles, oursPixels, bench_timing::duration(icon.first).c_str(), qtPixels,
                bench_timing::duration(icon.second).c_str());
    bench_goal::ratio("icon rotation per output pixel", "Qt smooth transformation",
                      (icon.first / double(oursPixels)) / (icon.second / double(qtPixels)), bench_goal::Direction::AtMost,
                      3);

    std::printf("line generalization: %zu lines of 200 points, tolerance %.1f: ours keeps %zu points, Boost %zu\n",
                f.lines.size(), tolerance, oursGeneralize(f.nodes), boostSimplify(f.boostLines));
    bench_timing::compare("line generalization", "Boost simplify",
                          bench_goal::pairedSecondsPerCall([&] { return oursGeneralize(f.nodes); },
                                                           [&] { return boostSimplify(f.boostLines); }),
                          bench_goal::Direction::AtMost, 1,
                          "Boost runs Douglas-Peucker, ours a corridor test");

    const auto straight = bench_goal::pairedSecondsPerCall([&] { return oursGeneralize(f.straightNodes); },
                                                           [&] { return boostSimplify(f.boostStraight); }, 3, 0.05);
    std::printf("line generalization: one near-straight line of 5000 points: ours keeps %zu in %s, Boost simplify "
                "keeps %zu in %s: ours/Boost %.1f (quadratic by design; no goal)\n",
                oursGeneralize(f.straightNodes), bench_timing::duration(straight.first).c_str(),
                boostSimplify(f.boostStraight), bench_timing::duration(straight.second).c_str(),
                straight.first / straight.second);
    benchmark::Shutdown();
    return 0;
}
