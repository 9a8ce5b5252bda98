#include "carto/layers/StaticLayerProxy.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/GeometryFactories.h"
#include "carto/view/Carto.h"

#include "engine/data/DataSourceManager.h"

#include "ObjectBlockFixture.h"
#include "tests/carto/support/ViewDoubles.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using map_data_test::MemoryFile;
using map_data_test::ObjectBlock;
using map_data_test::Version;

constexpr std::int32_t one = 65536;

// The facade over the object block (see ObjectBlockFixture.h): layer 1 "places" with objects 1 to
// 6 (object 2 twice in one leaf, object 3 in leaves B and C), 3 "roads" with two lines. The
// block's leaf rectangles are small numbers while its points lie at whole scene units, so an
// area's rectangle picks the leaves walked and its shape the points met.
struct StaticLayerFixture : ::testing::Test
{
    MemoryFile block{ObjectBlock::make()};
    std::unique_ptr<Carto::Carto> carto{
        new Carto::Carto(block.file, boost::shared_ptr<tme::ISystem>(), boost::make_shared<Version>(2))};

    boost::shared_ptr<Carto::ILayerProxy> layer(unsigned id) { return carto->layer_by_id(id); }
    Carto::ObjectLoaderPtr loader()
    {
        return carto->impl()->data_source_manager().get_inplace_geometry_loader(carto->impl()->city());
    }
    static Carto::GeometryPtr square(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
    {
        return Carto::create_rect_polygon_geometry({x1, y1, x2, y2});
    }
    // Every object the enumerator hands out, with the number of points of its shape.
    static std::vector<std::pair<unsigned, std::size_t>> drain(Carto::IObjectEnumerator& objects, bool withGeometry)
    {
        std::vector<std::pair<unsigned, std::size_t>> found;
        while (const auto object = objects.next()) {
            std::size_t points = 0;
            if (const auto shape = withGeometry ? object->geometry() : Carto::GeometryPtr())
                shape->visit([&points](const Carto::IGeometry&) { ++points; });
            found.emplace_back(object->id(), points);
        }
        std::sort(found.begin(), found.end());
        EXPECT_FALSE(objects.next()); // and again after the end
        return found;
    }
};

TEST_F(StaticLayerFixture, ObjectsCountFromOne)
{
    const auto places = layer(1);
    ASSERT_EQ(places->object_count(), 6u);
    EXPECT_FALSE(places->object(0, false));
    EXPECT_FALSE(places->object(7, false));
    const auto last = places->object(6, false);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->id(), 6u);
    EXPECT_EQ(last->layer(), places);
    EXPECT_TRUE(last->is_valid());
    const auto all = places->all_objects(false);
    ASSERT_EQ(all.size(), 6u);
    for (unsigned i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->id(), i + 1);
    EXPECT_TRUE(places->objects({1, 0, 2}, false).empty());
    EXPECT_TRUE(places->objects({}, false).empty());
    EXPECT_EQ(places->objects({2, 1}, true).size(), 2u);
    EXPECT_FALSE(places->is_dynamic());
    EXPECT_EQ(places->add_object_removal_listener(1, [] { FAIL(); }), 0);
    places->remove_object_removal_listener(17);
}

// A viewport whose style gives a text to one engine sublayer only.
struct TextViewport : CartoTest::RecordingViewport
{
    boost::shared_ptr<std::wstring> sublayer_text(unsigned sublayer) const override
    {
        asked.push_back(sublayer);
        return sublayer == 1 ? boost::make_shared<std::wstring>(L"second") : boost::shared_ptr<std::wstring>();
    }
    mutable std::vector<unsigned> asked;
};

TEST_F(StaticLayerFixture, ObjectTextIsItsSublayersText)
{
    const auto places = layer(1);
    TextViewport viewport;
    // Objects 5 and 6 lie in the layer's second sublayer, the others in its first.
    EXPECT_EQ(places->object_text(viewport, 5), L"second");
    EXPECT_EQ(places->object_text(viewport, 6), L"second");
    EXPECT_EQ(places->object_text(viewport, 1), L"");
    EXPECT_EQ(viewport.asked, (std::vector<unsigned>{1, 1, 0}));
    // Ids outside the layer never reach the map data or the style.
    EXPECT_EQ(places->object_text(viewport, 0), L"");
    EXPECT_EQ(places->object_text(viewport, 7), L"");
    EXPECT_EQ(viewport.asked.size(), 3u);
}

TEST_F(StaticLayerFixture, MergedShapesOfListedObjects)
{
    const auto roads = layer(3);
    EXPECT_FALSE(roads->geometry({}));
    EXPECT_FALSE(roads->geometry({1, 3})); // 3 is past the object count
    const auto single = roads->geometry({1});
    ASSERT_TRUE(single);
    EXPECT_EQ(single->type(), Carto::GeometryType::Polyline); // not a compound of one
    EXPECT_EQ(roads->object(2, true)->geometry()->type(), Carto::GeometryType::Polyline);
    // An object the map data does not hold drops out alone instead of failing the whole list.
    const auto inflated = boost::make_shared<Carto::StaticLayerProxy>(carto->impl()->shared_this(), 3, L"roads", 3,
                                                                      loader());
    const auto kept = inflated->geometry({1, 3});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->type(), Carto::GeometryType::Polyline);
}

TEST_F(StaticLayerFixture, ExtentIsOrderedAndStartsAtGroundLevel)
{
    const auto box = layer(3)->bounding_box();
    ASSERT_TRUE(box);
    EXPECT_LE(box->x1, box->x2);
    EXPECT_LE(box->y1, box->y2);
    EXPECT_EQ(box->z1, 0);
    EXPECT_LE(box->z1, box->z2);
    EXPECT_EQ(*layer(5)->bounding_box(), Carto::empty_box()); // a layer without data
    CartoTest::RecordingViewport viewport;
    EXPECT_EQ(layer(1)->object_text(viewport, 0), L"");
    EXPECT_EQ(layer(1)->object_text(viewport, 1), L"");
}

TEST_F(StaticLayerFixture, ProxiesOutliveTheFacade)
{
    const auto roads = layer(3);
    const auto road = roads->object(1, false);
    carto.reset();
    EXPECT_FALSE(roads->is_valid());
    EXPECT_FALSE(road->is_valid());
    ASSERT_TRUE(road->geometry());
    EXPECT_TRUE(roads->object(2, true)->geometry());
}

TEST_F(StaticLayerFixture, AreaEnumerationsReportEachObjectOnce)
{
    struct Case
    {
        const char* what;
        Carto::GeometryPtr area;
        bool withGeometry;
        std::vector<std::pair<unsigned, std::size_t>> found; // id, points of the shape handed out
    };
    const Case cases[] = {
        // every leaf walked; object 2 meets with both its parts, object 3 with neither
        {"near the origin, plain", square(0, 0, 10 * one, 10 * one), false, {{1, 0}, {2, 0}, {5, 0}, {6, 0}}},
        {"near the origin, with shapes", square(0, 0, 10 * one, 10 * one), true, {{1, 1}, {2, 2}, {5, 1}, {6, 1}}},
        // only leaf C walked: object 3's part in B is missed, so it comes at the end without a
        // shape, and its proxy reads both parts when asked
        {"leaf C, plain", square(40, 40, 47 * one, 47 * one), false, {{3, 0}, {4, 0}}},
        {"leaf C, with shapes", square(40, 40, 47 * one, 47 * one), true, {{3, 2}, {4, 1}}},
        // leaves B and C walked, only object 3's part in B meets: reported whole
        {"leaves B and C", square(20, 0, 30 * one, 10 * one), true, {{3, 2}}},
        {"nothing there", square(100 * one, 100 * one, 110 * one, 110 * one), true, {}},
    };
    for (const Case& c : cases) {
        const auto objects = layer(1)->objects_in_area(c.area, c.withGeometry);
        ASSERT_TRUE(objects) << c.what;
        EXPECT_EQ(drain(*objects, c.withGeometry), c.found) << c.what;
    }
}

TEST_F(StaticLayerFixture, AreaQueriesRefuseWhatTheyCannotAnswer)
{
    EXPECT_THROW(layer(1)->objects_in_area(Carto::GeometryPtr(), false), std::invalid_argument);
    try {
        layer(4)->objects_in_area(square(0, 0, 100 * one, 100 * one), false);
        FAIL() << "a layer without identifiable objects";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Layer has no identifiable objects");
    }
}

} // namespace
