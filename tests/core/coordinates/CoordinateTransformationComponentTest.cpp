#include "core/coordinates/CoordinateTransformation.h"
#include "core/common/Location.h"
#include "system/registry/Resolve.h"
#include "tests/core/datafiles/DataFileFixture.h"

namespace {

using TestSupport::CityFile;
using Core::GeoPoint;
using Core::MapPoint;
using qzLocation::Data::Location;

std::string Utm37N()
{
    return "PROJCS[\"WGS_1984_UTM_Zone_37N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
           "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
           "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
           "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
           "PARAMETER[\"Central_Meridian\",39.0],PARAMETER[\"Scale_Factor\",0.9996],"
           "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";
}

class CoordinateComponentTest : public TestSupport::DataFileHome
{
protected:
    void SetUp() override
    {
        DataFileHome::SetUp();
        Add(new Core::CoordinateTransformation);
        geo_ = Resolve<Core::ICoordinateTransformationGeo>();
        utm_ = Resolve<Core::ICoordinateTransformationUtm>();
    }
    QString CityWithReference(const char* name)
    {
        CityFile spec;
        const std::uint32_t values[4] = {100, 100, static_cast<std::uint32_t>(-40000000),
                                         static_cast<std::uint32_t>(-600000000)};
        spec.options.set_spatial_reference(Utm37N(), values);
        return WriteCity(name, spec);
    }
    boost::shared_ptr<Core::ICoordinateTransformationGeo> geo_;
    boost::shared_ptr<Core::ICoordinateTransformationUtm> utm_;
};

TEST_F(CoordinateComponentTest, NoCityNoConversion)
{
    ASSERT_TRUE(geo_ && utm_);
    MapPoint map{7, 7, 0};
    EXPECT_FALSE(geo_->GeoToLocal(GeoPoint{39, 55}, map));
    EXPECT_EQ(map.x, 7);
    Location location;
    EXPECT_FALSE(geo_->LocalToLocation(map, location));
    EXPECT_FALSE(location.values[0].present);
    EXPECT_EQ(geo_->SpheroidName(), "WGS1984");
    EXPECT_EQ(utm_->UtmZoneName(), "");
}

TEST_F(CoordinateComponentTest, FollowsTheOpenCity)
{
    ASSERT_EQ(dataFile_->OpenDataFile(CityWithReference("utm.qzdat")), 1);
    EXPECT_EQ(utm_->UtmZoneName(), "37N");
    MapPoint map;
    ASSERT_TRUE(geo_->GeoToLocal(GeoPoint{39.5, 55.5}, map));
    Location location;
    ASSERT_TRUE(geo_->LocalToLocation(map, location));
    EXPECT_NEAR(location.values[Location::kLatitude].value, 55.5, 1e-5);
    EXPECT_NEAR(location.values[Location::kLongitude].value, 39.5, 1e-5);

    Location latitudeOnly;
    latitudeOnly.values[Location::kLatitude] = {true, 55.5};
    MapPoint untouched{1, 2, 0};
    EXPECT_FALSE(geo_->LocationToLocal(latitudeOnly, untouched));
    EXPECT_EQ(untouched.x, 1);

    dataFile_->CloseDataFile();
    EXPECT_FALSE(geo_->GeoToLocal(GeoPoint{39.5, 55.5}, map)) << "no projection survives a close";
    EXPECT_EQ(dataFile_->OpenDataFile(WriteCity("plain.qzdat")), 1);
    EXPECT_EQ(utm_->UtmZoneName(), "") << "a city without a reference has none";
}

TEST_F(CoordinateComponentTest, RectanglesTakeAnyTwoCorners)
{
    ASSERT_EQ(dataFile_->OpenDataFile(CityWithReference("utm.qzdat")), 1);
    MapPoint a, b;
    ASSERT_TRUE(geo_->GeoToLocal(GeoPoint{39.4, 55.4}, a));
    ASSERT_TRUE(geo_->GeoToLocal(GeoPoint{39.6, 55.6}, b));
    Core::GeoRect one, other;
    ASSERT_TRUE(geo_->LocalRectToGeo(Core::MapRect{a.x, a.y, b.x, b.y}, one));
    ASSERT_TRUE(geo_->LocalRectToGeo(Core::MapRect{a.x, b.y, b.x, a.y}, other));
    EXPECT_EQ(one.longitude1, other.longitude1);
    EXPECT_EQ(one.latitude2, other.latitude2);
    EXPECT_LE(one.longitude1, one.longitude2);
    EXPECT_LE(one.latitude1, one.latitude2);

    Core::MapRect out{5, 5, 5, 5};
    EXPECT_FALSE(geo_->GeoRectToLocal(Core::GeoRect{39.4, 55.4, 39.6, 91}, out));
    EXPECT_EQ(out.x1, 5) << "one bad corner fails the whole";
    ASSERT_TRUE(geo_->GeoRectToLocal(Core::GeoRect{39.6, 55.6, 39.4, 55.4}, out));
    EXPECT_LE(out.x1, out.x2);
    EXPECT_LE(out.y1, out.y2);
}

} // namespace
