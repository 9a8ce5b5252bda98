// The software rasterizer against Qt's raster engine on the same work: seeded triangles (no
// anti-aliasing) and one-pixel anti-aliased lines of about 4, 24 and 160 pixels, and wide line
// strips (band and anti-aliased outline against an anti-aliased QPen of the same width, flat
// caps, bevel joins) in colour 0x80402010 on a 480 × 800 target
// (QImage::Format_ARGB32_Premultiplied for QPainter). Each benchmark times both in the same
// process and reports ours / QPainter as "ratio"; the goal is at most 0.5 for triangles and
// lines and at most 1.0 for wide strips. The last benchmark draws a whole node through the
// software render entry.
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
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

using namespace tme::tmrender;

namespace {

constexpr int Width = 480, Height = 800;
constexpr std::uint32_t Colour = 0x80402010;
constexpr int Batch = 2000;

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

template <typename Draw>
double seconds(Draw&& draw)
{
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void compare(benchmark::State& state, int vertices)
{
    const double size = double(state.range(0));
    const Shapes shapes = makeShapes(Batch, vertices, size, 42 + unsigned(size));
    CBRFrameBufferARGB frame(Width, Height);
    CBRVertexShader stage;
    stage.borrowRecords(const_cast<SBRVertex*>(shapes.records.data()), std::uint32_t(shapes.records.size()));
    CBRPSPFPCI program;
    program.setUp(frame, nullptr);
    program.colour = Colour;
    SBRDrawContext context{&stage, &program};
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    const QColor colour = QColor::fromRgba(qUnpremultiply(Colour));
    if (vertices == 2) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(colour, 1.0));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
    }
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        ours += seconds([&] {
            for (std::uint32_t i = 0; i < Batch; ++i) {
                if (vertices == 2)
                    P1::rasterizeLine(context, 2 * i, 2 * i + 1);
                else
                    P1::rasterizeTriangle(context, 3 * i, 3 * i + 1, 3 * i + 2);
            }
        });
        theirs += seconds([&] {
            for (int i = 0; i < Batch; ++i) {
                if (vertices == 2)
                    painter.drawLine(QLineF(shapes.points[2 * i], shapes.points[2 * i + 1]));
                else
                    painter.drawPolygon(&shapes.points[3 * i], 3);
            }
        });
        benchmark::DoNotOptimize(frame.colourPlane[1000]);
    }
    state.counters["ratio"] = ours / theirs;
    state.counters["ours_us_per_1000"] = ours / double(state.iterations()) / Batch * 1e9;
    state.counters["qpainter_us_per_1000"] = theirs / double(state.iterations()) / Batch * 1e9;
}

void BM_TrianglesVersusQPainter(benchmark::State& state)
{
    compare(state, 3);
}
BENCHMARK(BM_TrianglesVersusQPainter)->Arg(4)->Arg(24)->Arg(160)->Unit(benchmark::kMillisecond);

void BM_AntialiasedLinesVersusQPainter(benchmark::State& state)
{
    compare(state, 2);
}
BENCHMARK(BM_AntialiasedLinesVersusQPainter)->Arg(4)->Arg(24)->Arg(160)->Unit(benchmark::kMillisecond);

// Strips of 8 points, segments of about 24 pixels turning at random, `state.range(0)` pixels
// wide.
void BM_WideStripsVersusQPainter(benchmark::State& state)
{
    constexpr int Strips = 500, Points = 8;
    const int width = int(state.range(0));
    CBRFrameBufferARGB frame(Width, Height);
    CBRVertexShader stage;
    stage.copyViewport(frame);
    std::mt19937 random(17 + unsigned(width));
    std::uniform_real_distribution<double> x(40, Width - 40), y(40, Height - 40), turn(-1.2, 1.2);
    std::vector<SBRVertex> records;
    std::vector<QPointF> points;
    for (int i = 0; i < Strips; ++i) {
        double px = x(random), py = y(random), heading = turn(random) * 3;
        for (int v = 0; v < Points; ++v) {
            SBRVertex r{};
            r.clipX = float((px + CBRFrameBuffer::Margin - stage.offsetX) / stage.scaleX);
            r.clipY = float((py + CBRFrameBuffer::Margin - stage.offsetY) / stage.scaleY);
            r.clipW = 1;
            records.push_back(r);
            points.emplace_back(px, py);
            heading += turn(random);
            px = std::min(std::max(px + 24 * std::cos(heading), 10.0), Width - 10.0);
            py = std::min(std::max(py + 24 * std::sin(heading), 10.0), Height - 10.0);
        }
    }
    stage.borrowRecords(records.data(), std::uint32_t(records.size()));
    CBRPSPFPCI program;
    program.setUp(frame, nullptr);
    program.colour = Colour;
    std::vector<CGraphicsPrimitive> strips(Strips);
    for (int i = 0; i < Strips; ++i) {
        strips[i].mode = LineStrip;
        strips[i].data = std::uint32_t(i * Points);
        strips[i].count = Points;
    }
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor::fromRgba(qUnpremultiply(Colour)), width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        ours += seconds([&] {
            for (const CGraphicsPrimitive& strip : strips)
                drawWideLine(strip, program, stage, std::uint32_t(width), false, P5::assemblePrimitives);
        });
        theirs += seconds([&] {
            for (int i = 0; i < Strips; ++i)
                painter.drawPolyline(&points[std::size_t(i) * Points], Points);
        });
        benchmark::DoNotOptimize(frame.colourPlane[1000]);
    }
    state.counters["ratio"] = ours / theirs;
    state.counters["ours_us_per_1000"] = ours / double(state.iterations()) / Strips * 1e9;
    state.counters["qpainter_us_per_1000"] = theirs / double(state.iterations()) / Strips * 1e9;
}
BENCHMARK(BM_WideStripsVersusQPainter)->Arg(3)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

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

BENCHMARK_MAIN();
