// Map-label glyphs drawn in software against pixman on the same work: 3,000 glyph quads of a
// 16 × 16 coverage cell (scales 1 to 3, any angle) on a 480 × 800 target, each blended as a
// premultiplied colour through its bilinear-sampled cell, text only and with a halo pass
// first. Ours: the label material's software draw over 300 label nodes of 10 quads; pixman: a
// solid source OVER the target through an affine-transformed a8 mask per quad, bilinear, no
// repeat, over the quad's bounding box. Before timing, both sides drawing once onto a clear
// target must cover about the same area. Goals: ours/pixman at most 0.75. Then one frame of
// 200 map labels whose placements did not change: its time, and its allocations (none).
#include "bench/bench_allocations.h"
#include "bench/bench_goal.h"
#include "bench/bench_timing.h"
#include "engine/labels/CLabelRenderNode.h"
#include "engine/labels/CMapLabelMaterialRenderNode.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CSysMemSurface.h"
#include "tests/engine/labels/MapLabelTestSupport.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

using namespace tme::tmrender;
using tme::TInterface;

namespace {

constexpr int Width = 480, Height = 800;
constexpr int Cell = 16, SheetWidth = 256, SheetHeight = 32;
constexpr int Quads = 3000, QuadsPerLabel = 10;
constexpr std::uint32_t TextColour = 0xF0F0F0F0u, HaloColour = 0xC0101010u;
constexpr double CoverageTolerance = 0.05;

// 32 cells of soft rings and bars, like anti-aliased glyphs.
std::vector<std::uint8_t> makeSheet()
{
    std::vector<std::uint8_t> sheet(std::size_t(SheetWidth) * SheetHeight);
    for (int y = 0; y < SheetHeight; ++y)
        for (int x = 0; x < SheetWidth; ++x) {
            const int cell = (y / Cell) * (SheetWidth / Cell) + x / Cell;
            const double cx = x % Cell + 0.5 - Cell / 2.0, cy = y % Cell + 0.5 - Cell / 2.0;
            const double ring = std::fabs(std::hypot(cx, cy) - 3.0 - cell % 4) - 1.2;
            const double bar = std::fabs(cx - (cell % 5) + 2.0) - 1.0;
            const double d = std::min(ring, cell % 3 == 0 ? bar : 9.0);
            const double coverage = std::min(1.0, std::max(0.0, 0.5 - d)) * 255.0;
            sheet[std::size_t(y * SheetWidth + x)] = std::uint8_t(x % Cell == 0 || y % Cell == 0 ? 0 : coverage);
        }
    return sheet;
}

struct Quad
{
    double ox, oy;     // the cell's top-left corner on the target (image pixels)
    double ax, ay;     // target step of one texel along the cell's rows
    double bx, by;     // and down its columns
    int cellX, cellY;  // the cell in the sheet
    int x0, y0, x1, y1; // bounding box on the target, clamped
};

std::vector<Quad> makeQuads()
{
    std::mt19937 random(2718);
    std::uniform_real_distribution<double> x(20, Width - 20), y(20, Height - 20), scale(1, 3), angle(0, 2 * M_PI);
    std::uniform_int_distribution<int> cell(0, 31);
    std::vector<Quad> quads;
    for (int i = 0; i < Quads; ++i) {
        Quad q{};
        const double s = scale(random), t = angle(random);
        q.ax = s * std::cos(t);
        q.ay = s * std::sin(t);
        q.bx = -s * std::sin(t);
        q.by = s * std::cos(t);
        q.ox = x(random);
        q.oy = y(random);
        const int c = cell(random);
        q.cellX = (c % (SheetWidth / Cell)) * Cell;
        q.cellY = (c / (SheetWidth / Cell)) * Cell;
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (int u : {0, Cell})
            for (int v : {0, Cell}) {
                const double px = q.ox + q.ax * u + q.bx * v, py = q.oy + q.ay * u + q.by * v;
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
        q.x0 = std::max(0, int(std::floor(minX)));
        q.y0 = std::max(0, int(std::floor(minY)));
        q.x1 = std::min(Width, int(std::ceil(maxX)) + 1);
        q.y1 = std::min(Height, int(std::ceil(maxY)) + 1);
        quads.push_back(q);
    }
    return quads;
}

// Ours: the label material with 300 label nodes.
struct OurSide
{
    OurSide(const std::vector<std::uint8_t>& sheet, const std::vector<Quad>& quads, bool halo)
        : frame(Width, Height), context(false)
    {
        context.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 0);
        TInterface<ISurface> image(new CSysMemSurface(SF_A8, {SheetWidth, SheetHeight}, sheet.data(), 0u));
        material.fontTexture = new CBRTexture(image.get());
        if (halo)
            material.haloTexture = new CBRTexture(image.get());
        material.setColorStream(new SColorStream({TextColour, HaloColour}));
        for (std::size_t first = 0; first < quads.size(); first += QuadsPerLabel)
            addLabel(quads, first, std::min(quads.size(), first + QuadsPerLabel), halo);
    }

    void addLabel(const std::vector<Quad>& quads, std::size_t first, std::size_t end, bool halo)
    {
        std::vector<float> positions, texCoords;
        const auto corner = [&](const Quad& q, int u, int v) {
            const double px = q.ox + q.ax * u + q.bx * v + CBRFrameBuffer::Margin;
            const double py = q.oy + q.ay * u + q.by * v + CBRFrameBuffer::Margin;
            positions.push_back(float((px - frame.offsetX) / frame.scaleX));
            positions.push_back(float((py - frame.offsetY) / frame.scaleY));
            texCoords.push_back(float(q.cellX + u) / SheetWidth);
            texCoords.push_back(float(q.cellY + v) / SheetHeight);
        };
        for (std::size_t i = first; i < end; ++i) {
            const Quad& q = quads[i];
            if (i != first) { // joins to the previous quad
                const std::size_t last = positions.size() - 2;
                const float x = positions[last], y = positions[last + 1];
                for (int k = 0; k < 2; ++k) {
                    positions.push_back(x);
                    positions.push_back(y);
                    texCoords.push_back(0);
                    texCoords.push_back(0);
                }
                corner(q, 0, 0);
                corner(q, 0, 0);
            }
            corner(q, 0, 0);
            corner(q, 0, Cell);
            corner(q, Cell, 0);
            corner(q, Cell, Cell);
        }
        StreamRef<SVectorStream> p(new SVectorStream), t(new SVectorStream);
        p->assign(positions.data(), std::uint32_t(positions.size() / 2), 5, true);
        t->assign(texCoords.data(), std::uint32_t(texCoords.size() / 2), 5, true);
        auto* node = new CLabelRenderNode;
        if (halo)
            node->setStreams(p.get(), t.get(), t.get());
        else
            node->setStreams(p.get(), t.get());
        material.labels.pushBack(node);
    }

    void draw() { material.drawSoftware(context); }

    CBRFrameBufferARGB frame;
    CBRRenderContext context;
    CMapLabelMaterialRenderNode material;
};

// pixman: one composite per quad and pass.
struct PixmanSide
{
    PixmanSide(std::vector<std::uint8_t>& sheet, const std::vector<Quad>& quads, bool withHalo)
        : pixels(std::size_t(Width) * Height, 0), quads_(quads), halo(withHalo)
    {
        target = pixman_image_create_bits(PIXMAN_a8r8g8b8, Width, Height, pixels.data(), Width * 4);
        const pixman_color_t text{0xF0F0, 0xF0F0, 0xF0F0, 0xF0F0};
        const pixman_color_t dark{0x1010, 0x1010, 0x1010, 0xC0C0};
        textSource = pixman_image_create_solid_fill(&text);
        haloSource = pixman_image_create_solid_fill(&dark);
        for (const Quad& q : quads) {
            auto* cell = reinterpret_cast<std::uint32_t*>(sheet.data() + q.cellY * SheetWidth + q.cellX);
            pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, Cell, Cell, cell, SheetWidth);
            // Target → cell texels: the inverse of o + a u + b v.
            const double det = q.ax * q.by - q.bx * q.ay;
            pixman_f_transform_t f;
            f.m[0][0] = q.by / det;
            f.m[0][1] = -q.bx / det;
            f.m[1][0] = -q.ay / det;
            f.m[1][1] = q.ax / det;
            f.m[0][2] = -(f.m[0][0] * q.ox + f.m[0][1] * q.oy);
            f.m[1][2] = -(f.m[1][0] * q.ox + f.m[1][1] * q.oy);
            f.m[2][0] = f.m[2][1] = 0;
            f.m[2][2] = 1;
            pixman_transform_t t;
            pixman_transform_from_pixman_f_transform(&t, &f);
            pixman_image_set_transform(mask, &t);
            pixman_image_set_filter(mask, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_set_repeat(mask, PIXMAN_REPEAT_NONE);
            masks.push_back(mask);
        }
    }
    ~PixmanSide()
    {
        for (pixman_image_t* mask : masks)
            pixman_image_unref(mask);
        pixman_image_unref(textSource);
        pixman_image_unref(haloSource);
        pixman_image_unref(target);
    }

    void pass(pixman_image_t* source)
    {
        for (std::size_t i = 0; i < masks.size(); ++i) {
            const Quad& q = quads_[i];
            pixman_image_composite32(PIXMAN_OP_OVER, source, masks[i], target, 0, 0, q.x0, q.y0, q.x0, q.y0,
                                     q.x1 - q.x0, q.y1 - q.y0);
        }
    }
    void draw()
    {
        if (halo)
            pass(haloSource);
        pass(textSource);
    }

    std::vector<std::uint32_t> pixels;
    const std::vector<Quad>& quads_;
    bool halo;
    pixman_image_t* target = nullptr;
    pixman_image_t* textSource = nullptr;
    pixman_image_t* haloSource = nullptr;
    std::vector<pixman_image_t*> masks;
};

long covered(const CBRFrameBuffer& frame)
{
    long n = 0;
    for (int y = 0; y < frame.planeHeight; ++y)
        for (int x = 0; x < frame.planeWidth; ++x)
            n += const_cast<CBRFrameBuffer&>(frame).pixelAt(y, x) != 0;
    return n;
}

long covered(const std::vector<std::uint32_t>& pixels)
{
    long n = 0;
    for (std::uint32_t p : pixels)
        n += p != 0;
    return n;
}

// Labels along short lines; each frame places every one where it was before.
struct LabelFrame
{
    LabelFrame()
    {
        for (int i = 0; i < 200; ++i) {
            const float y = 5.0f + float(i % 90);
            labels.push_back(scene.label(L"abcde", {5, y, 0, 100, y, 0, 190, y + 3, 0}));
        }
        frame();
    }
    void frame()
    {
        for (auto& label : labels) {
            label->prepareLabel(scene.context, {1, 1});
            label->showAt(0, 10.0f);
            label->prepareRenderNode(scene.context);
            label->submitRenderNode(scene.context);
        }
        scene.material.node->clear();
    }

    maplabeltest::MapLabelScene scene;
    std::vector<std::unique_ptr<CMapLabelObject>> labels;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::vector<std::uint8_t> sheet = makeSheet();
    const std::vector<Quad> quads = makeQuads();
    struct Variant
    {
        const char* name;
        bool halo;
    } variants[] = {{"label_raster_text", false}, {"label_raster_halo", true}};
    for (const Variant& v : variants) {
        OurSide ours(sheet, quads, v.halo);
        PixmanSide theirs(sheet, quads, v.halo);
        ours.draw();
        theirs.draw();
        const long a = covered(ours.frame), b = covered(theirs.pixels);
        bench_goal::require(a > 0, std::string(v.name) + " drew nothing");
        bench_goal::requireSame(std::fabs(double(a - b)) <= CoverageTolerance * double(b),
                                std::string("the area of ") + v.name + " (" + std::to_string(a) + " against " +
                                    std::to_string(b) + " pixels)");
        bench_timing::compare(v.name, "pixman",
                              bench_goal::pairedSecondsPerCall([&ours] { return ours.draw(), 0; },
                                                               [&theirs] { return theirs.draw(), 0; }),
                              bench_goal::Direction::AtMost, 0.75);
    }

    LabelFrame frame;
    const long allocations = bench_allocations::during([&frame] { frame.frame(); });
    const double seconds = bench_goal::secondsPerCall([&frame] { return frame.frame(), 0; });
    std::printf("one frame of 200 placed map labels: %s\n", bench_timing::duration(seconds).c_str());
    bench_goal::absolute("label_frame_allocations", double(allocations), "allocations", 1);
    benchmark::Shutdown();
    return 0;
}
