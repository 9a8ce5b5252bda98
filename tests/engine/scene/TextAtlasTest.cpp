#include "engine/scene/TextAtlas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace tme::tmrender;

namespace {

struct PackingCase
{
    const char* name;
    std::vector<tmmath::vector2i> sizes;
    tmmath::vector2i canvas;
    std::vector<tmmath::vector2i> positions;
};

TEST(TextAtlasTest, ShelfPackingOnAPowerOfTwoCanvas)
{
    const PackingCase cases[] = {
        // A opens shelf 0; B (160 > 128) opens shelf 1 at y 20; C does not fit beside A (130 > 128)
        // and goes beside B; 38 rows need 64, and 64 ≤ 128 ends the search.
        {"three texts", {{100, 20}, {60, 18}, {30, 14}}, {128, 64}, {{0, 0}, {0, 20}, {60, 20}}},
        // Given shortest first: the tallest is still packed first.
        {"tallest first", {{30, 14}, {60, 18}, {100, 20}}, {128, 64}, {{60, 20}, {0, 20}, {0, 0}}},
        {"one wide text", {{300, 20}}, {512, 32}, {{0, 0}}},
        // 16 wide but 32 high: the canvas doubles its width to 32.
        {"one tall text", {{16, 20}}, {32, 32}, {{0, 0}}},
        // Four 8 × 8 texts: an 8-wide canvas would be 32 high; at 16 wide two shelves of two fit.
        {"squares", {{8, 8}, {8, 8}, {8, 8}, {8, 8}}, {16, 16}, {{0, 0}, {8, 0}, {0, 8}, {8, 8}}},
        {"nothing", {}, {1, 1}, {}},
        {"empty text", {{0, 0}}, {1, 1}, {{0, 0}}},
    };
    for (const PackingCase& c : cases) {
        const TextAtlasLayout layout = packTextAtlas(c.sizes);
        EXPECT_EQ(layout.size, c.canvas) << c.name;
        EXPECT_EQ(layout.positions, c.positions) << c.name;
    }
}

TEST(TextAtlasTest, RefusesACanvasBeyondTheLargestSide)
{
    EXPECT_THROW(packTextAtlas({{(1 << 30) + 1, 1}}), std::length_error);
    EXPECT_THROW(packTextAtlas({{1, 1 << 30}, {1, 1 << 30}}), std::length_error);
}

} // namespace
