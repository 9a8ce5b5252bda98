#include "engine/symbols/SymbolColors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using tme::tmrender::SColorStream;

std::uint32_t premultiplied(std::uint32_t straight)
{
    return tmmath::premultiplyColor(straight).value;
}

std::uint32_t straightOf(std::uint32_t premultipliedValue)
{
    return tmmath::CNonPremultipliedColor::fromPremultiplied(tmmath::CPremultipliedColor{premultipliedValue}).value;
}

TEST(SymbolColors, PremultiplyingScalesTheChannelsByAlpha)
{
    const struct
    {
        std::uint32_t straight, expected;
    } cases[] = {
        {0xFF123456u, 0xFF123456u}, // opaque: unchanged
        {0x00FFFFFFu, 0x00000000u}, // transparent: all zero
        {0x80FFFFFFu, 0x80808080u}, // alpha 128 takes f = 129
        {0x7FFFFFFFu, 0x7F7F7F7Fu}, // alpha 127 takes f = 127
        {0x80FF0000u, 0x80800000u},
        {0x40FFFFFFu, 0x40404040u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(premultiplied(c.straight), c.expected) << std::hex << c.straight;
}

TEST(SymbolColors, ReciprocalTableFollowsTheAlphaFactor)
{
    const auto& table = tmmath::CNonPremultipliedColor::reciprocal_table_;
    EXPECT_EQ(table[0], 0u);
    EXPECT_EQ(table[1], 1u << 24);
    EXPECT_EQ(table[127], (1u << 24) / 127);
    EXPECT_EQ(table[128], (1u << 24) / 129);
    EXPECT_EQ(table[255], 65536u);
}

TEST(SymbolColors, RecoveredChannelsStayWithinEightBits)
{
    // With alphas whose reciprocal is exact, a channel equal to its alpha comes back as 256.
    for (std::uint32_t alpha : {1u, 2u, 4u, 8u, 16u, 32u, 64u}) {
        const std::uint32_t colour = (alpha << 24) | (alpha << 16) | (alpha << 8) | alpha;
        EXPECT_EQ(straightOf(colour), (alpha << 24) | 0xFFFFFFu) << alpha;
    }
    // A value that is no premultiplied colour at all (channel above alpha) is capped as well.
    EXPECT_EQ(straightOf(0x10FF0000u), 0x10FF0000u);
    EXPECT_EQ(straightOf(0x00FFFFFFu), 0u);
    EXPECT_EQ(straightOf(0xFF336699u), 0xFF336699u);
}

TEST(SymbolColors, TintKeepsEachEntrysAlpha)
{
    SColorStream source({0x00000000u, 0xFF808080u, premultiplied(0x80FFFFFFu)});
    SColorStream destination({1, 2, 3, 4, 5});
    tme::tintColors(destination, source, tmmath::CPremultipliedColor{0x80800000u});
    ASSERT_EQ(destination.count, 3u);
    EXPECT_EQ(destination.data[0], 0u);                          // transparent stays transparent
    EXPECT_EQ(destination.data[1], 0xFFFE0000u);                 // the tint's own alpha is not used
    EXPECT_EQ(destination.data[2], premultiplied(0x80FE0000u)); // the entry's alpha is kept

    SColorStream opaqueRed;
    tme::tintColors(opaqueRed, SColorStream({0xFF808080u}), tmmath::CPremultipliedColor{0xFFFF0000u});
    EXPECT_EQ(opaqueRed.data[0], 0xFFFF0000u);

    SColorStream empty({7});
    tme::tintColors(empty, SColorStream(), tmmath::CPremultipliedColor{0xFFFF0000u});
    EXPECT_EQ(empty.count, 0u);
    EXPECT_EQ(empty.data, nullptr);
}

TEST(SymbolColors, RecolourKeepsTheBrightnessRelativeToTheBaseEntry)
{
    const tmmath::CPremultipliedColor green{0xFF00FF00u};
    SColorStream out;
    tme::recolorColors(out, SColorStream({0xFFFFFFFFu, 0xFF808080u}), 0, green);
    ASSERT_EQ(out.count, 2u);
    EXPECT_EQ(out.data[0], 0xFF00FF00u);
    EXPECT_EQ(out.data[1], 0xFF008000u);

    // A black base entry gives every other entry the custom channels at its own alpha.
    tme::recolorColors(out, SColorStream({0xFF000000u, premultiplied(0x80404040u)}), 0, green);
    EXPECT_EQ(out.data[0], 0xFF00FF00u);
    EXPECT_EQ(out.data[1], premultiplied(0x8000FF00u));

    // An entry brighter than the base would exceed 255: capped.
    tme::recolorColors(out, SColorStream({0xFF808080u, 0xFFFFFFFFu}), 0, tmmath::CPremultipliedColor{0xFFC04020u});
    EXPECT_EQ(out.data[1], 0xFFFF7F3Fu);

    // The base index may be any entry.
    tme::recolorColors(out, SColorStream({0xFF808080u, 0xFFFFFFFFu}), 1, green);
    EXPECT_EQ(out.data[0], 0xFF008000u);
    EXPECT_EQ(out.data[1], 0xFF00FF00u);
}

TEST(SymbolColors, RecolourRefusesAnIndexOutsideTheSource)
{
    SColorStream out({9});
    EXPECT_THROW(tme::recolorColors(out, SColorStream({0xFFFFFFFFu}), 1, tmmath::CPremultipliedColor{0}),
                 std::out_of_range);
    EXPECT_THROW(tme::recolorColors(out, SColorStream(), 0, tmmath::CPremultipliedColor{0}), std::out_of_range);
    ASSERT_EQ(out.count, 1u);
    EXPECT_EQ(out.data[0], 9u);
}

} // namespace
