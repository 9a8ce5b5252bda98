// The software rasterizer against Qt's raster engine on the same work: seeded triangles (no
// anti-aliasing) and one-pixel anti-aliased lines of about 4, 24 and 160 pixels, and wide line
// strips (band and anti-aliased outline against an anti-aliased QPen of the same width, flat
// caps, bevel joins) in colour 0x80402010 on a 480 × 800 target
// (QImage::Format_ARGB32_Premultiplied for QPainter). Before timing, both sides drawing a batch
// once onto a clear target must cover about the same area. Goals: ours/QPainter at most 0.5 for
// triangles and lines, at most 1.0 for wide strips. The last benchmark draws a whole node
// through the software render entry (no goal).
#include "bench/bench_goal.h"
#include "bench/bench_timing.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/render/software/CBRContext.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/render/software/CBRRasterizer.h"
#include "engine/render/software/WideLine.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace tme::tmrender;

namespace {

constexpr int Width = 480, Height = 800;
constexpr std::uint32_t Colour = 0x80402010;
constexpr int Batch = 2000;
// The share by which the areas both sides cover may differ: triangles agree to a pixel; short
// anti-aliased lines and thin strips differ in how far their soft edges reach (measured: up to
// 24% for 4-px lines, 30% for 3-px strips).
constexpr double CoverageTolerance = 0.35;

struct Shapes
{
    std::vector<SBRVertex> records; // screen positions in plane pixels
    std::vector<QPointF> points;    // the same positions in image pixels
};

// `vertices` per shape, each shape within a box of `size` pixels placed at random.
Shapes makeShapes(int count, int vertices, double size, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, Width - size), y(0, Height - size), offset(0, size);
    Shapes shapes;
    for (int i = 0; i < count; ++i) {
        const double ox = x(random), oy = y(random);
        for (int v = 0; v < vertices; ++v) {
            double px = ox + offset(random), py = oy + offset(random);
            if (vertices == 2 && v == 1) { // a line of about `size` pixels
                const double angle = offset(random) / size * 2 * M_PI;
                px = ox + std::cos(angle) * size * 0.7 + size * 0.15;
                py = oy + std::sin(angle) * size * 0.7 + size * 0.15;
            }
            SBRVertex r{};
            r.inside = 1;
            r.clipW = 1;
            r.screenX = float(px + CBRFrameBuffer::Margin);
            r.screenY = float(py + CBRFrameBuffer::Margin);
            shapes.records.push_back(r);
            shapes.points.emplace_back(px, py);
        }
    }
    return shapes;
}

// One comparison: our frame buffer and Qt's image with its painter, each drawing the same batch.
class RasterCase
{
public:
    RasterCase(std::string name, double limit, std::string remark)
        : name(std::move(name)), limit(limit), remark(std::move(remark))
    {
    }
    virtual ~RasterCase() { painter.end(); }
    RasterCase(const RasterCase&) = delete;
    RasterCase& operator=(const RasterCase&) = delete;

    virtual void ours() = 0;
    virtual void theirs() = 0;

    // Draws one batch on each side onto clear targets; the area each covered in pixels (the sum
    // of the alpha over 255).
    std::pair<double, double> coverageOfOneBatch()
    {
        painter.end();
        frame.clearColour(0);
        image.fill(0);
        begin();
        ours();
        theirs();
        painter.end();
        double mine = 0, qt = 0;
        for (int y = 0; y < frame.planeHeight; ++y)
            for (int x = 0; x < frame.planeWidth; ++x)
                mine += frame.pixelAt(y, x) >> 24;
        for (int y = 0; y < Height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < Width; ++x)
                qt += qAlpha(line[x]);
        }
        begin();
        return {mine / 255, qt / 255};
    }

    const std::string name;
    const double limit;
    const std::string remark;

protected:
    // Starts painting on the image with the case's pen and brush.
    void begin()
    {
        painter.begin(&image);
        setUpPainter(painter);
    }
    virtual void setUpPainter(QPainter& painter) = 0;

    CBRFrameBufferARGB frame{Width, Height};
    QImage image{Width, Height, QImage::Format_ARGB32_Premultiplied};
    QPainter painter;
};

// Triangles (3 vertices) or 1-pixel anti-aliased lines (2) of about `size` pixels.
class ShapeCase : public RasterCase
{
public:
    ShapeCase(int vertices, int size)
        : RasterCase((vertices == 2 ? "1-px anti-aliased lines of " : "triangles of ") + std::to_string(size) + " px",
                     0.5, ""),
          vertices_(vertices), shapes_(makeShapes(Batch, vertices, double(size), 42 + unsigned(size)))
    {
        stage_.borrowRecords(shapes_.records.data(), std::uint32_t(shapes_.records.size()));
        program_.setUp(frame, nullptr);
        program_.colour = Colour;
        image.fill(0);
        begin();
    }

    void ours() override
    {
        for (std::uint32_t i = 0; i < Batch; ++i) {
            if (vertices_ == 2)
                P1::rasterizeLine(context_, 2 * i, 2 * i + 1);
            else
                P1::rasterizeTriangle(context_, 3 * i, 3 * i + 1, 3 * i + 2);
        }
    }

    void theirs() override
    {
        for (int i = 0; i < Batch; ++i) {
            if (vertices_ == 2)
                painter.drawLine(QLineF(shapes_.points[2 * i], shapes_.points[2 * i + 1]));
            else
                painter.drawPolygon(&shapes_.points[3 * i], 3);
        }
    }

private:
    void setUpPainter(QPainter& p) override
    {
        const QColor colour = QColor::fromRgba(qUnpremultiply(Colour));
        if (vertices_ == 2) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(colour, 1.0));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
        }
    }

    int vertices_;
    Shapes shapes_;
    CBRVertexShader stage_;
    CBRPSPFPCI program_;
    SBRDrawContext context_{&stage_, &program_};
};

// Strips of 8 points, segments of about 24 pixels turning at random, `width` pixels wide.
class StripCase : public RasterCase
{
public:
    explicit StripCase(int width)
        : RasterCase("wide strips of " + std::to_string(width) + " px", 1.0,
                     "QPainter strokes the pen through its general path fill"),
          width_(width)
    {
        stage_.copyViewport(frame);
        std::mt19937 random(17 + unsigned(width));
        std::uniform_real_distribution<double> x(40, Width - 40), y(40, Height - 40), turn(-1.2, 1.2);
        for (int i = 0; i < Strips; ++i) {
            double px = x(random), py = y(random), heading = turn(random) * 3;
            for (int v = 0; v < Points; ++v) {
                SBRVertex r{};
                r.clipX = float((px + CBRFrameBuffer::Margin - stage_.offsetX) / stage_.scaleX);
                r.clipY = float((py + CBRFrameBuffer::Margin - stage_.offsetY) / stage_.scaleY);
                r.clipW = 1;
                records_.push_back(r);
                points_.emplace_back(px, py);
                heading += turn(random);
                px = std::min(std::max(px + 24 * std::cos(heading), 10.0), Width - 10.0);
                py = std::min(std::max(py + 24 * std::sin(heading), 10.0), Height - 10.0);
            }
        }
        stage_.borrowRecords(records_.data(), std::uint32_t(records_.size()));
        program_.setUp(frame, nullptr);
        program_.colour = Colour;
        for (int i = 0; i < Strips; ++i) {
            strips_[i].mode = LineStrip;
            strips_[i].data = std::uint32_t(i * Points);
            strips_[i].count = Points;
        }
        image.fill(0);
        begin();
    }

    void ours() override
    {
        for (const CGraphicsPrimitive& strip : strips_)
            drawWideLine(strip, program_, stage_, std::uint32_t(width_), false, P5::assemblePrimitives);
    }

    void theirs() override
    {
        for (int i = 0; i < Strips; ++i)
            painter.drawPolyline(&points_[std::size_t(i) * Points], Points);
    }

private:
    static constexpr int Strips = 500, Points = 8;

    void setUpPainter(QPainter& p) override
    {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor::fromRgba(qUnpremultiply(Colour)), width_, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    }

    int width_;
    CBRVertexShader stage_;
    std::vector<SBRVertex> records_;
    std::vector<QPointF> points_;
    CBRPSPFPCI program_;
    std::vector<CGraphicsPrimitive> strips_ = std::vector<CGraphicsPrimitive>(Strips);
};

std::vector<std::unique_ptr<RasterCase>> cases()
{
    std::vector<std::unique_ptr<RasterCase>> all;
    for (int vertices : {3, 2})
        for (int size : {4, 24, 160})
            all.emplace_back(new ShapeCase(vertices, size));
    for (int width : {3, 6, 12})
        all.emplace_back(new StripCase(width));
    return all;
}

// A node of 2,000 triangles and 2,000 line strips of 4 vertices through the whole entry
// (transform, member choice, assembly, corner pass), homogeneous, blended.
void BM_RenderSoftwareNode(benchmark::State& state)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> position(-1.0f, 1.0f), offset(-0.06f, 0.06f);
    std::vector<float> xy;
    for (int i = 0; i < 2000; ++i) {
        const float x = position(random), y = position(random);
        for (int v = 0; v < 3; ++v)
            xy.insert(xy.end(), {x + offset(random), y + offset(random)});
    }
    for (int i = 0; i < 2000; ++i) {
        const float x = position(random), y = position(random);
        for (int v = 0; v < 4; ++v)
            xy.insert(xy.end(), {x + offset(random), y + offset(random)});
    }
    CVertexRenderNode node(reinterpret_cast<std::uint8_t*>(xy.data()), std::uint32_t(xy.size() / 2), 0, true);
    node.pushBack(new CPrimitiveRenderNode(Triangles, 0, 6000));
    for (std::uint32_t i = 0; i < 2000; ++i)
        node.pushBack(new CPrimitiveRenderNode(LineStrip, 6000 + 4 * i, 4));
    CBRFrameBufferARGBD frame(Width, Height);
    CBRContext context;
    context.setUp(frame, tmmath::matrix4r{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}, 0);
    context.pixelShader->setColorStream(new SColorStream({Colour}));
    for (auto _ : state)
        node.renderSoftware(&context);
    context.pixelShader->setColorStream(nullptr);
}
BENCHMARK(BM_RenderSoftwareNode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::vector<std::unique_ptr<RasterCase>> all = cases();
    for (const auto& c : all) {
        const std::pair<double, double> covered = c->coverageOfOneBatch();
        std::printf("%s: one batch covers %.0f pixels ours, %.0f QPainter\n", c->name.c_str(), covered.first,
                    covered.second);
        bench_goal::requireSame(covered.first > 0 && std::abs(covered.first - covered.second) <=
                                                         CoverageTolerance * std::max(covered.first, covered.second),
                                "the area drawn by the " + c->name);
        RasterCase* raw = c.get();
        bench_timing::add(c->name + " ours", [raw] { return raw->ours(), 0; })->Unit(benchmark::kMillisecond);
        bench_timing::add(c->name + " QPainter", [raw] { return raw->theirs(), 0; })->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& c : all) {
        RasterCase* raw = c.get();
        bench_timing::compare(c->name, "QPainter",
                              bench_goal::pairedSecondsPerCall([raw] { return raw->ours(), 0; },
                                                               [raw] { return raw->theirs(), 0; }),
                              bench_goal::Direction::AtMost, c->limit, c->remark);
    }
    benchmark::Shutdown();
    return 0;
}
