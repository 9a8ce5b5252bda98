#include "carto/geometry/ComplexGeometry.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <limits>
#include <thread>

namespace {

using Carto::ComplexGeometry;
using Carto::PolygonGeometry;
using Carto::PolylineGeometry;
using Points = std::vector<Carto::Point2d<int>>;

boost::shared_ptr<const PolygonGeometry> outline_box(int x1, int y1, int x2, int y2, boost::optional<int> height = {})
{
    return boost::make_shared<const PolygonGeometry>(Points{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, height);
}

// The polylines of a geometry, each as its points and height (-1 without one).
std::vector<std::pair<Points, int>> lines_of(const Carto::GeometryPtr& g)
{
    std::vector<std::pair<Points, int>> result;
    if (g)
        g->visit([&](const Carto::IGeometry& m) {
            const auto& l = static_cast<const PolylineGeometry&>(m);
            result.emplace_back(l.points, l.height.value_or(-1));
        });
    return result;
}

Points inner_of(const ComplexGeometry& c)
{
    Points result;
    for (const auto& e : c.inner_edges())
        result.insert(result.end(), {e.a, e.b});
    return result;
}

TEST(CartoComplexOutline, Cases)
{
    const struct
    {
        const char* what;
        ComplexGeometry::Polygons polygons;
        std::vector<std::pair<Points, int>> outline;
        Points inner;
        std::size_t edges;
    } cases[] = {
        {"squares side by side",
         {outline_box(0, 0, 1, 1), outline_box(1, 0, 2, 1)},
         {{{{0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}}, -1}},
         {{1, 0}, {1, 1}},
         6},
        {"squares side by side at two heights",
         {outline_box(0, 0, 1, 1, 1), outline_box(1, 0, 2, 1, 2)},
         {{{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, 1}, {{{1, 0}, {2, 0}, {2, 1}}, 2}, {{{1, 1}, {2, 1}}, 2}},
         {{1, 0}, {1, 1}},
         8},
        {"squares apart",
         {outline_box(0, 0, 1, 1), outline_box(5, 5, 6, 6)},
         {{{{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}}, -1}, {{{5, 6}, {6, 6}, {6, 5}, {5, 5}, {5, 6}}, -1}},
         {},
         8},
        {"a square beside a lower rectangle",
         {outline_box(0, 0, 2, 2), outline_box(2, 0, 3, 1)},
         {{{{0, 2}, {2, 2}, {2, 1}, {3, 1}, {3, 0}, {2, 0}, {0, 0}, {0, 2}}, -1}},
         {{2, 0}, {2, 1}},
         8},
        {"a small square on a big one's side",
         {outline_box(0, 0, 4, 4, 10), outline_box(4, 1, 5, 2, 20)},
         {{{{4, 1}, {4, 0}, {0, 0}, {0, 4}, {4, 4}}, 10},
          {{{4, 2}, {4, 4}}, 10},
          {{{4, 1}, {5, 1}, {5, 2}}, 20},
          {{{4, 2}, {5, 2}}, 20}},
         {{4, 1}, {4, 2}},
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ComplexGeometry compound(c.polygons);
        const Carto::GeometryPtr outline = compound.outline();
        EXPECT_EQ(lines_of(outline), c.outline);
        EXPECT_EQ(inner_of(compound), c.inner);
        EXPECT_EQ(lines_of(compound.outline_edges()).size(), c.edges);
        EXPECT_EQ(compound.outline(), outline);
    }
}

TEST(CartoComplexOutline, WithoutBoundaryOrPolygons)
{
    const ComplexGeometry none(ComplexGeometry::Points{});
    EXPECT_FALSE(none.outline());
    EXPECT_FALSE(none.outline_edges());
    EXPECT_TRUE(none.inner_edges().empty());

    // Two equal squares leave no boundary; asking again finds the shared edges once, not twice.
    const ComplexGeometry twins({outline_box(0, 0, 1, 1), outline_box(0, 0, 1, 1)});
    EXPECT_FALSE(twins.outline());
    const std::size_t shared = twins.inner_edges().size();
    EXPECT_EQ(shared, 4u);
    EXPECT_FALSE(twins.outline());
    EXPECT_EQ(twins.inner_edges().size(), shared);
    EXPECT_FALSE(twins.outline_edges());
}

TEST(CartoComplexOutline, FirstUseFromManyThreads)
{
    const ComplexGeometry compound({outline_box(0, 0, 1, 1), outline_box(1, 0, 2, 1), outline_box(0, 1, 2, 2)});
    std::vector<Carto::GeometryPtr> seen(4);
    std::vector<std::thread> threads;
    for (auto& s : seen)
        threads.emplace_back([&compound, &s] { s = compound.outline(); });
    for (auto& t : threads)
        t.join();
    ASSERT_TRUE(seen[0]);
    for (const auto& s : seen)
        EXPECT_EQ(s, seen[0]);
}

// A twisted ring at the ends of the 32-bit range, beyond the exact range, used to cut its own
// edges forever: the outline comes back.
TEST(CartoComplexOutline, ExtremeTwistedRingEnds)
{
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const auto ring = boost::make_shared<const PolygonGeometry>(Points{{101, 97}, {100, hi}, {lo, 111}, {hi, 0}, {lo, hi}});
    const ComplexGeometry compound(ComplexGeometry::Polygons{ring});
    compound.outline();
    compound.inner_edges();
    SUCCEED();
}

} // namespace
