#include "engine/animators/LineGeneralizationAnimator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tmmath::vector2r;

struct GeneralizationCase
{
    const char* name;
    std::vector<vector2r> points;
    float maxDeviation;
    float minLongSection;
    std::vector<std::uint32_t> kept;
};

TEST(LineGeneralization, KeepsPointsOutsideTheCorridorAndLongSectionEnds)
{
    const GeneralizationCase cases[] = {
        {"inside the corridor", {{0, 0}, {1, 0.1f}, {2, 0}}, 0.2f, 0, {0, 2}},
        {"outside the corridor", {{0, 0}, {1, 0.1f}, {2, 0}}, 0.05f, 0, {0, 1, 2}},
        {"turning back: beyond the chord's end", {{0, 0}, {2, 0}, {1, 0}}, 100, 0, {0, 1, 2}},
        {"before the chord's start", {{0, 0}, {-1, 0}, {3, 0}}, 100, 0, {0, 1, 2}},
        {"long section moves the anchor", {{0, 0}, {10, 0}, {10, 1}, {10, 2}}, 0.5f, 5, {0, 1, 3}},
        {"long section ending at the last point", {{0, 0}, {1, 0}, {20, 0}}, 0.5f, 5, {0, 1, 2}},
        {"closed ring collapses", {{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0, 0}}, 0.5f, 0, {0, 3}},
        {"deviation equal to the maximum passes", {{0, 0}, {1, 0.5f}, {2, 0}}, 0.5f, 0, {0, 2}},
        {"section as long as the minimum is not long", {{0, 0}, {5, 0}, {10, 0}}, 0.5f, 5, {0, 2}},
        {"two points", {{0, 0}, {1, 1}}, 0.5f, 0, {0, 1}},
        {"one point", {{4, 4}}, 0.5f, 0, {0}},
    };
    std::vector<std::uint32_t> kept;
    for (const GeneralizationCase& c : cases) {
        tme::generalizeLine(c.points.data(), static_cast<std::uint32_t>(c.points.size()),
                            c.maxDeviation * c.maxDeviation, c.minLongSection * c.minLongSection, kept);
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

} // namespace
