// Surface pixel work against pixman and memcpy on 1024 × 1024 pixels: the plain ARGB copy
// (goal: at most 1.25 × memcpy), the premultiplied over blend and the A8 coverage mask in a tint
// colour (each at most 1.5 × pixman's OVER), and the nearest-neighbour stretch of a 512 × 512
// ARGB image onto the whole target with the over blend (at most 2 × pixman's OVER with a
// nearest-filtered 2× scale). Each benchmark times both sides in the same process and reports
// ours / theirs as "ratio". Sources are seeded random premultiplied pixels and coverages; every
// pass starts from the same target.
#include "engine/scene/CSysMemSurface.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace tme::tmrender;
using tme::TInterface;

constexpr int Side = 1024;

template <typename Work>
double seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

// Times `ours` and `theirs` once per iteration, each after `reset`, and reports the ratio.
template <typename Reset, typename Ours, typename Theirs>
void compare(benchmark::State& state, Reset&& reset, Ours&& ours, Theirs&& theirs, const char* reference)
{
    double mine = 0, other = 0;
    for (auto _ : state) {
        reset();
        mine += seconds(ours);
        reset();
        other += seconds(theirs);
    }
    state.counters["ratio"] = mine / other;
    state.counters["ours_ms"] = mine / double(state.iterations()) * 1e3;
    state.counters[std::string(reference) + "_ms"] = other / double(state.iterations()) * 1e3;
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

void BM_CopyVersusMemcpy(benchmark::State& state)
{
    Images images;
    std::vector<std::uint32_t> copy(images.pixels.size());
    compare(
        state, [] {}, [&] { images.source->copyTo(images.target.get(), {0, 0}, Whole); },
        [&] {
            std::memcpy(copy.data(), images.source->lock(), copy.size() * 4);
            benchmark::DoNotOptimize(copy.data());
        },
        "memcpy");
}
BENCHMARK(BM_CopyVersusMemcpy)->Unit(benchmark::kMillisecond);

void BM_OverBlendVersusPixman(benchmark::State& state)
{
    Images images;
    compare(
        state, [&] { images.reset(); }, [&] { images.source->blendTo(images.target.get(), {0, 0}, Whole, nullptr); },
        [&] {
            pixman_image_composite32(PIXMAN_OP_OVER, images.pixmanSource, nullptr, images.pixmanTarget, 0, 0, 0, 0,
                                     0, 0, Side, Side);
        },
        "pixman");
}
BENCHMARK(BM_OverBlendVersusPixman)->Unit(benchmark::kMillisecond);

void BM_MaskAndTintVersusPixman(benchmark::State& state)
{
    Images images;
    std::mt19937 random(9);
    std::vector<std::uint8_t> coverage(std::size_t(Side) * Side);
    for (auto& c : coverage)
        c = std::uint8_t(random());
    const auto mask = surfaceOf(SF_A8, Side, Side, coverage.data());
    pixman_image_t* pixmanMask = pixman_image_create_bits(PIXMAN_a8, Side, Side,
                                                          static_cast<std::uint32_t*>(mask->lock()), Side);
    const tmmath::CPremultipliedColor tint{0xC0603010};
    const pixman_color_t colour{0x3030, 0x1818, 0x0808, 0xC0C0}; // the same premultiplied colour
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    compare(
        state, [&] { images.reset(); }, [&] { mask->blendTo(images.target.get(), {0, 0}, Whole, &tint); },
        [&] {
            pixman_image_composite32(PIXMAN_OP_OVER, solid, pixmanMask, images.pixmanTarget, 0, 0, 0, 0, 0, 0, Side,
                                     Side);
        },
        "pixman");
    pixman_image_unref(solid);
    pixman_image_unref(pixmanMask);
}
BENCHMARK(BM_MaskAndTintVersusPixman)->Unit(benchmark::kMillisecond);

void BM_NearestStretchVersusPixman(benchmark::State& state)
{
    Images images;
    const auto small = surfaceOf(SF_ARGB8888, Side / 2, Side / 2, images.pixels.data());
    pixman_image_t* pixmanSmall = pixmanOf(PIXMAN_a8r8g8b8, *small);
    pixman_transform_t half;
    pixman_transform_init_scale(&half, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(pixmanSmall, &half);
    pixman_image_set_filter(pixmanSmall, PIXMAN_FILTER_NEAREST, nullptr, 0);
    compare(
        state, [&] { images.reset(); },
        [&] { small->stretchBlendTo(images.target.get(), Whole, {0, 0, Side / 2, Side / 2}, nullptr); },
        [&] {
            pixman_image_composite32(PIXMAN_OP_OVER, pixmanSmall, nullptr, images.pixmanTarget, 0, 0, 0, 0, 0, 0,
                                     Side, Side);
        },
        "pixman");
    pixman_image_unref(pixmanSmall);
}
BENCHMARK(BM_NearestStretchVersusPixman)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
