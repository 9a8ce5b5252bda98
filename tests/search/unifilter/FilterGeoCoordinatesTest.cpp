#include "search/unifilter/FilterGeoCoordinates.h"
#include "search/unifilter/FiltersFactory.h"
#include "tests/search/unifilter/MemoryProvider.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <map>

namespace {

using UniFilter::Entity;
using UniFilter::Impl::FilterGeoCoordinates;

// Points by object id in memory; an id without one has no point.
class MemoryGeoPoints : public UniFilter::IGeoCoordinatesLoader
{
public:
    class Cursor final : public UniFilter::IDataCursor<const UniFilter::GeoPoint*>
    {
    public:
        const UniFilter::GeoPoint* Value() override { return has ? &point : nullptr; }
        int Index() const override { return at; }
        bool Next() override
        {
            while (++at < int(entities.size()))
                if (entities[std::size_t(at)] != nullptr) {
                    const auto found = points->find(entities[std::size_t(at)]->id);
                    has = found != points->end();
                    if (has)
                        point = found->second;
                    return true;
                }
            return false;
        }
        std::vector<Entity*> entities;
        const std::map<std::int64_t, UniFilter::GeoPoint>* points = nullptr;
        UniFilter::GeoPoint point;
        bool has = false;
        int at = -1;
    };

    std::string GetName() const override { return "GeoCoordinatesLoader"; }
    boost::shared_ptr<UniFilter::IDataCursor<const UniFilter::GeoPoint*>>
    CreateCursor(const std::vector<Entity*>& entities) override
    {
        auto cursor = boost::make_shared<Cursor>();
        cursor->entities = entities;
        cursor->points = &points;
        return cursor;
    }
    std::map<std::int64_t, UniFilter::GeoPoint> points;
};

TEST(FilterGeoCoordinates, CirclesMeasureTheShortWayAndRejectWhatIsNotFinite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double clon, clat, radius, lon, lat;
        bool inside;
    };
    const Case cases[] = {
        {179.5, 0, 120000, -179.5, 0, true},  // about 111 km across the 180th meridian
        {179.5, 0, 100000, -179.5, 0, false},
        {0, 0, 0, 0, 0, false},                // a circle of radius 0 keeps nothing
        {37.6, 55.7, 1, 37.6, 55.7, true},
        {0, 0, 120000, 720, 0, true},          // two turns round are no distance
        {nan, 0, 1e9, 0, 0, false},
        {0, 0, inf, 0, 0, false},
        {0, 0, 1e9, 0, inf, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterGeoCoordinates::InCircle(c.clon, c.clat, c.radius, c.lon, c.lat), c.inside)
            << c.clon << "," << c.clat << " r=" << c.radius << " point " << c.lon << "," << c.lat;
    // A huge difference wraps in one step instead of looping.
    FilterGeoCoordinates::InCircle(0, 0, 120000, 1e300, 0);
    // A point exactly at the radius is outside.
    const double d = 6378100 * 0.017453292519943295;
    EXPECT_FALSE(FilterGeoCoordinates::InCircle(0, 0, d, 0, 1));
}

TEST(FilterGeoCoordinates, KeepsWhatLiesInItsAreaOnlyWithALoader)
{
    UniFilter::FiltersFactory factory;
    auto provider = boost::make_shared<TestSupport::MemoryProvider>();
    EXPECT_FALSE(factory.CreateFilter("GeoCoordinatesFilter", provider)) << "no loader, no filter";
    auto points = boost::make_shared<MemoryGeoPoints>();
    points->points = {{1, {5, 40}}, {2, {10, 50}}, {3, {7, 45}}, {4, {11, 45}}};
    provider->Add(points);
    const auto filter = boost::dynamic_pointer_cast<FilterGeoCoordinates>(factory.CreateFilter("GeoCoordinatesFilter", provider));
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->GetType(), UniFilter::GeoCoordinates);

    std::vector<Entity> entities{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    std::vector<Entity*> pointers{&entities[0], &entities[1], &entities[2], &entities[3], &entities[4]};
    EXPECT_FALSE(filter->IsActive());
    EXPECT_EQ(TestSupport::KeptIds(*filter, pointers, provider.get(), INT_MAX).size(), 5u);

    filter->SetGeoRectangle(10, 50, 5, 40);
    EXPECT_TRUE(filter->NeedsReapply());
    EXPECT_EQ(TestSupport::KeptIds(*filter, pointers, provider.get(), INT_MAX), (std::vector<std::int64_t>{1, 2, 3}))
        << "edges belong to the rectangle; an entity without a point goes";
    EXPECT_FALSE(filter->NeedsReapply());

    const auto clone = filter->Clone();
    EXPECT_TRUE(clone->NeedsReapply());
    EXPECT_EQ(TestSupport::KeptIds(*clone, pointers, provider.get(), INT_MAX), (std::vector<std::int64_t>{1, 2, 3}));

    filter->ClearArea();
    EXPECT_FALSE(filter->IsActive());
    EXPECT_EQ(TestSupport::KeptIds(*filter, pointers, provider.get(), INT_MAX).size(), 5u);
    EXPECT_TRUE(filter->NeedsReapply());
    filter->CopyStatesFrom(clone);
    EXPECT_TRUE(filter->IsActive());
}

} // namespace
