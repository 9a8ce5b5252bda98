#include "engine/scene/CSysMemSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace tme::tmrender;
using tme::TInterface;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A surface of `format` and `size` holding `bytes` (zeros past their end).
TInterface<ISurface> make(unsigned format, tmmath::vector2i size, const Bytes& bytes = {})
{
    TInterface<ISurface> s(new CSysMemSurface(format, size, 0u));
    s->fill(0);
    if (!bytes.empty())
        std::memcpy(s->lock(), bytes.data(), std::min<std::size_t>(bytes.size(), s->getSizeInBytes()));
    return s;
}

Bytes bytesOf(ISurface& s)
{
    const auto* p = static_cast<const std::uint8_t*>(s.lock());
    return p ? Bytes(p, p + s.getSizeInBytes()) : Bytes();
}

Bytes word(std::uint32_t w)
{
    return {std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(w >> 16), std::uint8_t(w >> 24)};
}

std::uint32_t wordAt(ISurface& s, int x, int y)
{
    std::uint32_t w;
    std::memcpy(&w, static_cast<const std::uint8_t*>(s.lock()) + y * s.getPitch() + 4 * x, 4);
    return w;
}

const tmmath::rect2i all{0, 0, 1 << 20, 1 << 20};

TEST(SysMemSurfaceTest, LayoutFromFormatAndSize)
{
    TInterface<ISurface> rgb(new CSysMemSurface(SF_RGB888, {5, 2}, 0u));
    EXPECT_EQ(rgb->getPitch(), 15u);
    EXPECT_EQ(rgb->getSizeInBytes(), 30u);
    EXPECT_EQ(rgb->getPixelCount(), 10u);
    EXPECT_EQ(rgb->getBitsPerPixel(), 24u);
    EXPECT_EQ(rgb->getKind(), 0);
    TInterface<ISurface> aligned(new CSysMemSurface(SF_RGB888, {5, 2}, 16u));
    EXPECT_EQ(aligned->getPitch(), 15u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned->lock()) % 16, 0u);

    struct Case
    {
        unsigned format;
        unsigned bytes;
    } cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 2}, {7, 4}, {8, 1}, {9, 1}, {10, 4}, {200, 4}};
    for (const Case& c : cases) {
        CSysMemSurface s(c.format, {3, 1}, 0u);
        EXPECT_EQ(s.getBytesPerPixel(), c.bytes) << c.format;
        EXPECT_EQ(s.getSizeInBytes(), 3 * c.bytes) << c.format;
    }
}

TEST(SysMemSurfaceTest, EmptySurfaceHasNoBufferAndTakesPartInNothing)
{
    const auto empty = make(SF_ARGB8888, {0, 3});
    EXPECT_EQ(empty->lock(), nullptr);
    empty->fill(7);
    const auto full = make(SF_ARGB8888, {2, 2}, word(0xFF112233));
    empty->copyTo(full.get(), {0, 0}, all);
    full->copyTo(empty.get(), {0, 0}, all);
    EXPECT_EQ(wordAt(*full, 0, 0), 0xFF112233u);
}

TEST(SysMemSurfaceTest, NegativeOrOversizedSizesMakeNoSurface)
{
    EXPECT_THROW(CSysMemSurface(SF_A8, {-1, 4}, 0u), std::invalid_argument);
    EXPECT_THROW(CSysMemSurface(SF_A8, {4, -1}, nullptr, false, false), std::invalid_argument);
    // 65536 × 65536 × 4 bytes does not fit the 32-bit byte size: no wrapped, tiny buffer.
    EXPECT_THROW(CSysMemSurface(SF_ARGB8888, {65536, 65536}, 0u), std::length_error);
    EXPECT_THROW(CSysMemSurface(SF_ARGB8888, {65536, 16384}, 16u), std::length_error);
}

TEST(SysMemSurfaceTest, BorrowedAndCopiedBuffers)
{
    std::uint8_t pixels[4] = {1, 2, 3, 4};
    {
        TInterface<ISurface> borrowed(new CSysMemSurface(SF_A8, {2, 2}, pixels, true, false));
        EXPECT_EQ(borrowed->lock(), pixels);
        borrowed->fill(0x1FF);
        TInterface<ISurface> copy(new CSysMemSurface(*borrowed, 16u));
        EXPECT_NE(copy->lock(), pixels);
        EXPECT_EQ(bytesOf(*copy), Bytes(4, 0xFF));
        EXPECT_EQ(copy->getSize(), (tmmath::vector2i{2, 2}));
    } // the borrowed buffer is not freed (the sanitizer would object)
    EXPECT_EQ(pixels[3], 0xFF);
    TInterface<ISurface> fromBytes(new CSysMemSurface(SF_A8, {2, 1}, static_cast<const void*>(pixels), 0u));
    EXPECT_EQ(bytesOf(*fromBytes), (Bytes{0xFF, 0xFF}));
}

// One pixel of `source` converted into a zeroed one-pixel `target`.
struct ConvertCase
{
    const char* name;
    unsigned from;
    Bytes source;
    unsigned to;
    Bytes expected;
};

TEST(SysMemSurfaceTest, CopyWorkersConvertOnePixel)
{
    const ConvertCase cases[] = {
        {"rgb to argb", 3, {10, 20, 30}, 1, word(0xFF0A141E)},
        {"rgb to rgba", 3, {10, 20, 30}, 2, {10, 20, 30, 255}},
        {"rgb to xrgb", 3, {10, 20, 30}, 0, word(0xFF0A141E)},
        {"rgb to rgb", 3, {10, 20, 30}, 3, {10, 20, 30}},
        {"xrgb to argb forces alpha", 0, word(0x00112233), 1, word(0xFF112233)},
        {"argb to xrgb forces alpha", 1, word(0x80112233), 0, word(0xFF112233)},
        {"argb to argb", 1, word(0x80112233), 1, word(0x80112233)},
        {"argb to rgba keeps alpha", 1, word(0x80112233), 2, {0x11, 0x22, 0x33, 0x80}},
        {"rgba to argb keeps alpha", 2, {0x11, 0x22, 0x33, 0x80}, 1, word(0x80112233)},
        {"xrgb to rgba is opaque", 0, word(0x00112233), 2, {0x11, 0x22, 0x33, 0xFF}},
        {"rgba to xrgb is opaque", 2, {0x11, 0x22, 0x33, 0x00}, 0, word(0xFF112233)},
        {"argb to rgb", 1, word(0x80112233), 3, {0x11, 0x22, 0x33}},
        {"rgba to rgb", 2, {0x11, 0x22, 0x33, 0x80}, 3, {0x11, 0x22, 0x33}},
        {"white luminance", 0, word(0xFFFFFFFF), 9, {255}},
        {"red luminance", 0, word(0x00FF0000), 9, {53}},
        {"rgb luminance", 3, {0, 255, 0}, 9, {182}},
        {"argb alpha", 1, word(0x80112233), 8, {0x80}},
        {"a8", 8, {7}, 8, {7}},
        {"l8", 9, {9}, 9, {9}},
        {"rgba to l8 has no worker", 2, {255, 255, 255, 255}, 9, {0}},
        {"codes 4 to 7 have none", 4, {1, 2}, 4, {0, 0}},
        {"32-bit 7 has none", 7, word(1), 1, word(0)},
        {"a8 to argb has no copy", 8, {200}, 1, word(0)},
        {"a code of 10 reads no table", 10, word(0xFFFFFFFF), 1, word(0)},
        {"a target code of 99 neither", 1, word(0xFFFFFFFF), 99, word(0)},
        {"nor a code past 2^31", 0x80000001u, word(0xFFFFFFFF), 1, word(0)},
    };
    for (const ConvertCase& c : cases) {
        const auto source = make(c.from, {1, 1}, c.source);
        const auto target = make(c.to, {1, 1});
        source->copyTo(target.get(), {0, 0}, {0, 0, 1, 1});
        EXPECT_EQ(bytesOf(*target), c.expected) << c.name;
    }
}

// One source pixel blended onto one target pixel, with an optional tint.
struct BlendCase
{
    const char* name;
    unsigned from;
    Bytes source;
    unsigned to;
    Bytes target;
    const std::uint32_t* tint;
    Bytes expected;
};

const std::uint32_t white = 0xFFFFFFFF, half = 0x80808080, blueTint = 0xFF0000FF, zeroTint = 0;

TEST(SysMemSurfaceTest, BlendWorkersOnOnePixel)
{
    const BlendCase cases[] = {
        {"half red over opaque blue", 1, word(0x80800000), 1, word(0xFF0000FF), nullptr, word(0xFF80007F)},
        {"opaque source replaces", 1, word(0xFF102030), 1, word(0xFF0000FF), nullptr, word(0xFF102030)},
        {"alpha 0 is skipped, colour and all", 1, word(0x00FFFFFF), 1, word(0x10203040), nullptr, word(0x10203040)},
        {"rgba over rgba", 2, {0x80, 0, 0, 0x80}, 2, {0, 0, 0xFF, 0xFF}, nullptr, {0x80, 0, 0x7F, 0xFF}},
        {"argb over rgba swaps", 1, word(0x80800000), 2, {0, 0, 0xFF, 0xFF}, nullptr, {0x80, 0, 0x7F, 0xFF}},
        {"rgba over argb swaps", 2, {0x80, 0, 0, 0x80}, 1, word(0xFF0000FF), nullptr, word(0xFF80007F)},
        {"onto xrgb is opaque", 1, word(0x80800000), 0, word(0x000000FF), nullptr, word(0xFF80007F)},
        {"xrgb source uses its top byte", 0, word(0x80800000), 1, word(0x000000FF), nullptr, word(0xFF80007F)},
        {"skipped pixel keeps the top byte", 0, word(0x00800000), 0, word(0x000000FF), nullptr, word(0x000000FF)},
        {"xrgb over rgba swaps, opaque", 0, word(0x80800000), 2, {0, 0, 0xFF, 0}, nullptr, {0x80, 0, 0x7F, 0xFF}},
        {"white tint keeps the source", 1, word(0x80800000), 1, word(0xFF0000FF), &white, word(0xFF80007F)},
        {"half tint", 1, word(0xFFFF0000), 1, word(0x00000000), &half, word(0x80800000)},
        {"tinted transparent leaves the target", 1, word(0x00000000), 1, word(0x00000000), &white, word(0)},
        {"zero tint leaves the target", 1, word(0xFFFFFFFF), 1, word(0x11223344), &zeroTint, word(0x11223344)},
        {"mask 0 without tint", 8, {0}, 1, word(0xFF000000), nullptr, word(0xFF000000)},
        {"mask 255 lightens black", 8, {255}, 1, word(0xFF000000), nullptr, word(0xFFFEFEFE)},
        {"mask 128 lightens transparent", 8, {128}, 1, word(0), nullptr, word(0x7F7F7F7F)},
        {"mask 128 in blue", 8, {128}, 1, word(0), &blueTint, word(0x7F00007F)},
        {"mask 255 in blue over red", 8, {255}, 1, word(0xFFFF0000), &blueTint, word(0xFF0100FE)},
        {"mask 0 in blue", 8, {0}, 1, word(0xFFFF0000), &blueTint, word(0xFFFF0000)},
        {"mask onto rgba has no worker", 8, {255}, 2, word(0), nullptr, word(0)},
        {"rgb has no blend", 3, {1, 2, 3}, 3, {0, 0, 0}, nullptr, {0, 0, 0}},
        {"code 12 has no blend", 12, word(0xFFFFFFFF), 1, word(0), nullptr, word(0)},
    };
    for (const BlendCase& c : cases) {
        const auto source = make(c.from, {1, 1}, c.source);
        const auto target = make(c.to, {1, 1}, c.target);
        tmmath::CPremultipliedColor tint{c.tint ? *c.tint : 0};
        source->blendTo(target.get(), {0, 0}, {0, 0, 1, 1}, c.tint ? &tint : nullptr);
        EXPECT_EQ(bytesOf(*target), c.expected) << c.name;
    }
}

// An 8 × 8 A8 surface whose byte at (x, y) is 10 × y + x.
TInterface<ISurface> grid()
{
    Bytes bytes;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bytes.push_back(std::uint8_t(10 * y + x));
    return make(SF_A8, {8, 8}, bytes);
}

TEST(SysMemSurfaceTest, CopyClipsToBothSurfaces)
{
    struct Case
    {
        const char* name;
        tmmath::vector2i pos;
        tmmath::rect2i rect;
        Bytes expected; // the 4 × 4 target
    } cases[] = {
        {"negative position drops columns and rows", {-3, -2}, all,
         {23, 24, 25, 26, 33, 34, 35, 36, 43, 44, 45, 46, 53, 54, 55, 56}},
        {"rectangle clamped to the source", {1, 1}, {-2, -2, 2, 2}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 10, 11, 0, 0, 0, 0, 0}},
        {"far corner clamped to the target", {2, 3}, {5, 5, 8, 8}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 55, 56}},
        {"reversed rectangle is empty", {0, 0}, {3, 3, 1, 1}, Bytes(16, 0)},
        {"outside the source", {0, 0}, {8, 0, 12, 4}, Bytes(16, 0)},
        {"past the target", {4, 0}, all, Bytes(16, 0)},
        {"extreme position", {2147483647, 2147483647}, all, Bytes(16, 0)},
        {"extreme negative position", {-2147483647 - 1, 0}, all, Bytes(16, 0)},
        {"rectangle of extreme bounds", {0, 0}, {-2147483647 - 1, 6, 2147483647, 2147483647},
         {60, 61, 62, 63, 70, 71, 72, 73, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    const auto source = grid();
    for (const auto& c : cases) {
        const auto target = make(SF_A8, {4, 4});
        source->copyTo(target.get(), c.pos, c.rect);
        EXPECT_EQ(bytesOf(*target), c.expected) << c.name;
    }
}

TEST(SysMemSurfaceTest, WordCopiesAndBlendsStayInTheirArea)
{
    Bytes four;
    for (std::uint32_t w : {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u})
        for (auto b : word(w))
            four.push_back(b);
    const auto source = make(SF_ARGB8888, {2, 2}, four);
    const auto target = make(SF_ARGB8888, {3, 3});
    source->copyTo(target.get(), {1, 1}, all);
    EXPECT_EQ(wordAt(*target, 0, 0), 0u);
    EXPECT_EQ(wordAt(*target, 1, 1), 0xFF000001u);
    EXPECT_EQ(wordAt(*target, 2, 2), 0xFF000004u);
    EXPECT_EQ(wordAt(*target, 0, 2), 0u);
    const auto again = make(SF_ARGB8888, {3, 3});
    source->blendTo(again.get(), {-1, 0}, all, nullptr);
    EXPECT_EQ(wordAt(*again, 0, 0), 0xFF000002u);
    EXPECT_EQ(wordAt(*again, 0, 1), 0xFF000004u);
    EXPECT_EQ(wordAt(*again, 1, 0), 0u);
}

// A 2 × 2 ARGB source of four opaque words.
TInterface<ISurface> quad()
{
    Bytes bytes;
    for (std::uint32_t w : {0xFF0000A0u, 0xFF0000A1u, 0xFF0000B0u, 0xFF0000B1u})
        for (auto b : word(w))
            bytes.push_back(b);
    return make(SF_ARGB8888, {2, 2}, bytes);
}

TEST(SysMemSurfaceTest, StretchRepeatsNearestPixels)
{
    const auto source = quad();
    const auto target = make(SF_ARGB8888, {4, 4});
    source->stretchBlendTo(target.get(), {0, 0, 4, 4}, all, nullptr);
    const std::uint32_t expected[4][4] = {{0xFF0000A0, 0xFF0000A0, 0xFF0000A1, 0xFF0000A1},
                                          {0xFF0000A0, 0xFF0000A0, 0xFF0000A1, 0xFF0000A1},
                                          {0xFF0000B0, 0xFF0000B0, 0xFF0000B1, 0xFF0000B1},
                                          {0xFF0000B0, 0xFF0000B0, 0xFF0000B1, 0xFF0000B1}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(wordAt(*target, x, y), expected[y][x]) << x << "," << y;

    // Starting at x = -2 only the right half is drawn, from source column 1.
    const auto cut = make(SF_ARGB8888, {4, 4});
    source->stretchBlendTo(cut.get(), {-2, 0, 2, 4}, all, nullptr);
    EXPECT_EQ(wordAt(*cut, 0, 0), 0xFF0000A1u);
    EXPECT_EQ(wordAt(*cut, 1, 3), 0xFF0000B1u);
    EXPECT_EQ(wordAt(*cut, 2, 0), 0u);
}

TEST(SysMemSurfaceTest, StretchTargetsAndTint)
{
    const auto source = quad();
    const auto xrgb = make(SF_XRGB8888, {2, 2});
    const tmmath::CPremultipliedColor halfTint{0x80808080};
    source->stretchBlendTo(xrgb.get(), {0, 0, 1, 1}, all, &halfTint);
    EXPECT_EQ(wordAt(*xrgb, 0, 0), 0xFF000050u) << "tinted to alpha 0x80, then made opaque";
    EXPECT_EQ(wordAt(*xrgb, 1, 0), 0u);

    const auto a8 = make(SF_A8, {2, 2});
    source->stretchBlendTo(a8.get(), {0, 0, 2, 2}, all, nullptr);
    EXPECT_EQ(bytesOf(*a8), Bytes(4, 0));
    const auto rgba = make(SF_RGBA8888, {2, 2}, Bytes(16, 0xFF));
    const auto target = make(SF_ARGB8888, {2, 2});
    rgba->stretchBlendTo(target.get(), {0, 0, 2, 2}, all, nullptr);
    EXPECT_EQ(bytesOf(*target), Bytes(16, 0)) << "only ARGB sources stretch";

    // Transparent source words are skipped, with or without tint.
    const auto clear = make(SF_ARGB8888, {1, 1}, word(0x00FFFFFF));
    const auto kept = make(SF_ARGB8888, {1, 1}, word(0x12345678));
    const tmmath::CPremultipliedColor whiteTint{0xFFFFFFFF};
    clear->stretchBlendTo(kept.get(), {0, 0, 1, 1}, all, nullptr);
    clear->stretchBlendTo(kept.get(), {0, 0, 1, 1}, all, &whiteTint);
    EXPECT_EQ(wordAt(*kept, 0, 0), 0x12345678u);
}

TEST(SysMemSurfaceTest, StretchNeverSamplesPastTheSourceRectangle)
{
    // Three columns, of which the rectangle takes the first two. The target rectangle is 2^24 + 1
    // wide and only its last column is visible: its u is exactly 1.0 in single precision.
    const auto source = make(SF_ARGB8888, {3, 1});
    std::uint32_t words[3] = {0xFF000001, 0xFF000002, 0xFF0000EE};
    std::memcpy(source->lock(), words, sizeof words);
    const auto target = make(SF_ARGB8888, {1, 1});
    source->stretchBlendTo(target.get(), {-16777216, 0, 1, 1}, {0, 0, 2, 1}, nullptr);
    EXPECT_EQ(wordAt(*target, 0, 0), 0xFF000002u);

    // The same along y, on a source whose rectangle ends at the buffer's last row.
    const auto column = make(SF_ARGB8888, {1, 2}, Bytes{1, 0, 0, 0xFF, 2, 0, 0, 0xFF});
    const auto below = make(SF_ARGB8888, {1, 1});
    column->stretchBlendTo(below.get(), {0, -16777216, 1, 1}, all, nullptr);
    EXPECT_EQ(wordAt(*below, 0, 0), 0xFF000002u);
}

} // namespace

namespace {

TEST(SysMemSurfaceTest, CopyWithinOneSurfaceReadsTheSourceAsItWas)
{
    // Rows 0 to 2 of the grid moved down by one row and right by one column onto themselves.
    const auto surface = grid();
    surface->copyTo(surface.get(), {1, 1}, {0, 0, 7, 3});
    const auto bytes = bytesOf(*surface);
    EXPECT_EQ(bytes[1 * 8 + 1], 0);
    EXPECT_EQ(bytes[2 * 8 + 2], 1 * 10 + 1);
    EXPECT_EQ(bytes[3 * 8 + 7], 2 * 10 + 6);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[4 * 8 + 4], 44) << "rows below the area untouched";
}

} // namespace
