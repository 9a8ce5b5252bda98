#include "carto/layers/CoverageDetector.h"

#include "carto/geometry/GeometryFactories.h"
#include "carto/layers/IndoorData.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The visible area of the axis-aligned rectangle, corners in the order the scene viewport gives
// them (outline c0, c2, c3, c1).
Carto::VisibleArea visible(float x1, float y1, float x2, float y2)
{
    Carto::VisibleArea area{{{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}}, {x1, y1, x2, y2}};
    return area;
}

// A quadrilateral turned 45°: a diamond around (cx, cy).
Carto::VisibleArea diamond(float cx, float cy, float r)
{
    Carto::VisibleArea area{{{cx, cy - r}, {cx + r, cy}, {cx - r, cy}, {cx, cy + r}}, {cx - r, cy - r, cx + r, cy + r}};
    return area;
}

struct CoverageFixture : ::testing::Test
{
    // Building 1/1: 0…100 square; 1/2: 200…300; 2/7: no shape; 3/1: a line (no area).
    Carto::IndoorData data{{},
                           {{1, 1}, {1, 2}, {2, 7}, {3, 1}},
                           {Carto::create_rect_polygon_geometry({0, 0, 100, 100}),
                            Carto::create_rect_polygon_geometry({200, 0, 300, 100}), Carto::GeometryPtr(),
                            Carto::create_polyline_geometry({{0, 0}, {50, 50}})}};
    std::vector<Carto::BuildingCoverage> found;

    std::vector<unsigned> objects() const
    {
        std::vector<unsigned> ids;
        for (const auto& c : found)
            ids.push_back(c.building.layer_id * 10 + c.building.object_id);
        return ids;
    }
};

TEST_F(CoverageFixture, MeasuresWhatTheScreenShows)
{
    data.coverage_detector->detect(visible(50, 50, 250, 150), {0, 0}, found);
    ASSERT_EQ(objects(), (std::vector<unsigned>{11, 12}));
    EXPECT_EQ(found[0].visible_area, 50 * 50);
    EXPECT_EQ(found[0].area, 100 * 100);
    EXPECT_EQ(found[0].distance2, 0);
    EXPECT_EQ(found[1].visible_area, 50 * 50);
    EXPECT_EQ(found[1].distance2, 200 * 200);
}

TEST_F(CoverageFixture, TouchingIsNotCovering)
{
    struct Case
    {
        const char* what;
        Carto::VisibleArea area;
        std::vector<unsigned> found;
    };
    const Case cases[] = {
        {"the edge of the first building", visible(100, 0, 150, 100), {}},
        {"between the buildings", visible(120, 10, 180, 90), {}},
        {"inside the second", visible(210, 10, 220, 20), {12}},
        {"around everything", visible(-1000, -1000, 1000, 1000), {11, 12}},
        {"a turned view over the first", diamond(50, 50, 30), {11}},
        {"a turned view whose bounds reach a building its outline misses", diamond(150, 150, 60), {}},
    };
    for (const Case& c : cases) {
        data.coverage_detector->detect(c.area, {0, 0}, found);
        EXPECT_EQ(objects(), c.found) << c.what;
    }
}

TEST(CoverageDetector, NoBuildingsGiveAnEmptyList)
{
    Carto::IndoorData empty{{}, {}, {}};
    std::vector<Carto::BuildingCoverage> found(3);
    empty.coverage_detector->detect(visible(0, 0, 10, 10), {0, 0}, found);
    EXPECT_TRUE(found.empty());
}

TEST(CoverageDetector, TheQuickTestNeverSkipsARectangleThatMeetsTheArea)
{
    const Carto::VisibleArea turned = diamond(0, 0, 10);
    const struct
    {
        std::array<float, 4> rect;
        bool meets;
    } cases[] = {
        {{-1, -1, 1, 1}, true},      // inside
        {{-20, -20, 20, 20}, true},  // around
        {{5, -1, 20, 1}, true},      // across an edge
        {{8, 8, 20, 20}, false},     // in the bounds, off the diamond
        {{11, -1, 20, 1}, false},    // beside the bounds
        {{-1, 9, 1, 20}, true},      // over the top corner
    };
    for (const auto& c : cases)
        EXPECT_EQ(Carto::rect_may_meet(c.rect, turned), c.meets) << c.rect[0] << " " << c.rect[1];
}

} // namespace
