// Surface pixel work against pixman and memcpy on 1024 × 1024 pixels: the plain ARGB copy
// (goal: at most 1.25 × memcpy), the premultiplied over blend and the A8 coverage mask in a tint
// colour (each at most 1.5 × pixman's OVER), and the nearest-neighbour stretch of a 512 × 512
// ARGB image onto the whole target with the over blend (at most 2 × pixman's OVER with a
// nearest-filtered 2× scale). Sources are seeded random premultiplied pixels and coverages;
// every pass starts from the same target, and before timing both sides must make the same
// pixels (within the rounding of their two products: two steps per channel).
#include "bench/bench_goal.h"
#include "bench/bench_timing.h"
#include "engine/scene/CSysMemSurface.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <random>
#include <vector>

namespace {

using namespace tme::tmrender;
using tme::TInterface;

constexpr int Side = 1024;

std::vector<std::uint32_t> randomPixels(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(count));
    for (auto& p : out) {
        const std::uint32_t a = random() & 0xFF;
        const auto channel = [&] { return a == 0 ? 0u : std::uint32_t(random() % (a + 1)); };
        p = a << 24 | channel() << 16 | channel() << 8 | channel();
    }
    return out;
}

TInterface<ISurface> surfaceOf(unsigned format, int w, int h, const void* bytes)
{
    return TInterface<ISurface>(new CSysMemSurface(format, {w, h}, bytes, 16u));
}

pixman_image_t* pixmanOf(pixman_format_code_t format, ISurface& s)
{
    return pixman_image_create_bits(format, s.getSize().x, s.getSize().y, static_cast<std::uint32_t*>(s.lock()),
                                    int(s.getPitch()));
}

struct Images
{
    Images()
        : pixels(randomPixels(Side * Side, 7)), background(randomPixels(Side * Side, 8)),
          source(surfaceOf(SF_ARGB8888, Side, Side, pixels.data())),
          target(surfaceOf(SF_ARGB8888, Side, Side, background.data())),
          pixmanSource(pixmanOf(PIXMAN_a8r8g8b8, *source)), pixmanTarget(pixmanOf(PIXMAN_a8r8g8b8, *target))
    {
    }
    ~Images()
    {
        pixman_image_unref(pixmanSource);
        pixman_image_unref(pixmanTarget);
    }
    void reset() { std::memcpy(target->lock(), background.data(), background.size() * 4); }

    std::vector<std::uint32_t> pixels, background;
    TInterface<ISurface> source, target;
    pixman_image_t* pixmanSource;
    pixman_image_t* pixmanTarget;
};

const tmmath::rect2i Whole{0, 0, Side, Side};

std::vector<std::uint8_t> randomCoverage()
{
    std::mt19937 random(9);
    std::vector<std::uint8_t> coverage(std::size_t(Side) * Side);
    for (auto& c : coverage)
        c = std::uint8_t(random());
    return coverage;
}

// Everything the comparisons draw from and into.
struct Fixture
{
    Fixture()
    {
        pixman_transform_t half;
        pixman_transform_init_scale(&half, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
        pixman_image_set_transform(pixmanSmall, &half);
        pixman_image_set_filter(pixmanSmall, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    ~Fixture()
    {
        pixman_image_unref(solid);
        pixman_image_unref(pixmanMask);
        pixman_image_unref(pixmanSmall);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    std::vector<std::uint32_t> target() const
    {
        const auto* pixels = static_cast<const std::uint32_t*>(images.target->lock());
        return std::vector<std::uint32_t>(pixels, pixels + std::size_t(Side) * Side);
    }

    Images images;
    std::vector<std::uint32_t> copy = std::vector<std::uint32_t>(images.pixels.size());
    std::vector<std::uint8_t> coverage = randomCoverage();
    TInterface<ISurface> mask = surfaceOf(SF_A8, Side, Side, coverage.data());
    pixman_image_t* pixmanMask =
        pixman_image_create_bits(PIXMAN_a8, Side, Side, static_cast<std::uint32_t*>(mask->lock()), Side);
    tmmath::CPremultipliedColor tint{0xC0603010};
    pixman_color_t colour{0x6060, 0x3030, 0x1010, 0xC0C0}; // the tint: red, green, blue, alpha
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    TInterface<ISurface> small = surfaceOf(SF_ARGB8888, Side / 2, Side / 2, images.pixels.data());
    pixman_image_t* pixmanSmall = pixmanOf(PIXMAN_a8r8g8b8, *small);
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// One comparison: both sides start from the same target (`reset`, untimed); `oursResult` and
// `theirsResult` read what each made, which must agree within `tolerance` per channel.
struct Case
{
    const char* name;
    const char* peer;
    double limit;
    int tolerance;
    std::function<void()> reset, ours, theirs;
    std::function<std::vector<std::uint32_t>()> oursResult, theirsResult;
};

void composite(pixman_image_t* source, pixman_image_t* mask)
{
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, fixture().images.pixmanTarget, 0, 0, 0, 0, 0, 0, Side,
                             Side);
}

const std::vector<Case>& cases()
{
    static Fixture& f = fixture();
    static const auto reset = [] { f.images.reset(); };
    static const auto target = [] { return f.target(); };
    static const std::vector<Case> all = {
        {"1-to-1 copy", "memcpy", 1.25, 0, [] {},
         [] { f.images.source->copyTo(f.images.target.get(), {0, 0}, Whole); },
         [] {
             std::memcpy(f.copy.data(), f.images.source->lock(), f.copy.size() * 4);
             benchmark::DoNotOptimize(f.copy.data());
         },
         target, [] { return f.copy; }},
        {"over blend", "pixman", 1.5, 1, reset,
         [] { f.images.source->blendTo(f.images.target.get(), {0, 0}, Whole, nullptr); },
         [] { composite(f.images.pixmanSource, nullptr); }, target, target},
        {"A8 mask and tint", "pixman", 1.5, 2, reset,
         [] { f.mask->blendTo(f.images.target.get(), {0, 0}, Whole, &f.tint); },
         [] { composite(f.solid, f.pixmanMask); }, target, target},
        {"nearest stretch 512 to 1024", "pixman", 2, 1, reset,
         [] { f.small->stretchBlendTo(f.images.target.get(), Whole, {0, 0, Side / 2, Side / 2}, nullptr); },
         [] { composite(f.pixmanSmall, nullptr); }, target, target},
    };
    return all;
}

// The largest difference of one channel between two images of the same size.
int largestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    int largest = a.size() == b.size() ? 0 : 256;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF)));
    return largest;
}

// A Google Benchmark run of one side, the target restored untimed before each call.
void registerSide(const Case& c, const char* side, const std::function<void()>& work)
{
    benchmark::RegisterBenchmark((std::string(c.name) + " " + side).c_str(),
                                 [&c, work](benchmark::State& state) {
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         c.reset();
                                         state.ResumeTiming();
                                         work();
                                     }
                                 })
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const Case& c : cases()) {
        c.reset();
        const std::vector<std::uint32_t> before = c.oursResult();
        c.ours();
        const std::vector<std::uint32_t> ours = c.oursResult();
        bench_goal::require(ours != before, std::string("the ") + c.name + " changed no pixel");
        c.reset();
        c.theirs();
        const int difference = largestDifference(ours, c.theirsResult());
        bench_goal::requireSame(difference <= c.tolerance, std::string("the pixels of the ") + c.name + " (a channel " +
                                                               std::to_string(difference) + " apart)");
        registerSide(c, "ours", c.ours);
        registerSide(c, c.peer, c.theirs);
    }
    benchmark::RunSpecifiedBenchmarks();
    for (const Case& c : cases()) {
        const auto call = [](const std::function<void()>& work) { return [&work] { return work(), 0; }; };
        bench_timing::compare(c.name, c.peer, bench_goal::pairedSecondsPerPreparedCall(c.reset, call(c.ours), call(c.theirs)),
                              bench_goal::Direction::AtMost, c.limit);
    }
    benchmark::Shutdown();
    return 0;
}
