#include "core/common/QzCoordinateTransformation.h"
#include "core/common/Utm.h"

#include "data/unicore/exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using qzCoordinateTransformation::GeoPoint;
using qzCoordinateTransformation::MapPoint;
using qzCoordinateTransformation::QzCoordinateTransformation;
using qzCoordinateTransformation::UtmPoint;

namespace {

std::string Wkt(const std::string& projection)
{
    return "PROJCS[\"" + projection +
           "\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
           "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
           "PARAMETER[\"False_Easting\",123.0],PARAMETER[\"Central_Meridian\",1.0],PARAMETER[\"Scale_Factor\",0.5],"
           "UNIT[\"Meter\",1.0]]";
}

// Centimetre map units, offsets keeping the city near the origin.
constexpr std::int32_t kScale = 100;
constexpr std::int32_t kOffsetX = -40000000;
constexpr std::int32_t kOffsetY = -600000000;

std::string ParseError(const std::string& text)
{
    try {
        VortCommon::CUtm utm(text);
    } catch (const unicore::exception& error) {
        return error.what();
    }
    return std::string();
}

} // namespace

// Reference points computed once with PROJ's cs2cs (+proj=utm +datum=WGS84), independent of
// this code's series.
TEST(CoordinateTransformation, MatchesIndependentReferencePoints)
{
    const struct
    {
        const char* projection;
        double longitude, latitude, easting, northing;
    } cases[] = {
        {"WGS_1984_UTM_Zone_37N", 37.6173, 55.7558, 413224.1377, 6179766.9539},
        {"WGS_1984_UTM_Zone_37N", 39.0, 0.0001, 500000.0000, 11.0530},
        {"WGS_1984_UTM_Zone_37N", 36.1, 54.2, 310844.1369, 6009658.1097},
        {"WGS_1984_UTM_Zone_37N", 41.9, 57.3, 674717.7947, 6354503.4365},
        {"WGS_1984_UTM_Zone_37S", 39.0, -33.9, 500000.0000, 6248931.7339},
        {"WGS_1984_UTM_Zone_37S", 37.5, -10.25, 335716.2536, 8866563.6921},
        {"WGS_1984_UTM_Zone_34S", 18.4, -33.9, 259583.2217, 6245888.0454},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projection + std::string(" ") + std::to_string(c.longitude));
        QzCoordinateTransformation transformation;
        transformation.SetSpatialReference(Wkt(c.projection), kScale, kScale, kOffsetX, kOffsetY);
        MapPoint local;
        ASSERT_TRUE(transformation.GeoToLocal(GeoPoint{c.longitude, c.latitude}, local));
        // Within 5 cm of PROJ.
        EXPECT_NEAR(local.x, kOffsetX + c.easting * kScale, 5.0);
        EXPECT_NEAR(local.y, kOffsetY + c.northing * kScale, 5.0);
        EXPECT_EQ(local.z, 0);

        const MapPoint reference{std::int32_t(std::lround(kOffsetX + c.easting * kScale)),
                                 std::int32_t(std::lround(kOffsetY + c.northing * kScale)), 7};
        GeoPoint geo;
        ASSERT_TRUE(transformation.LocalToGeo(reference, geo));
        EXPECT_NEAR(geo.longitude, c.longitude, 1e-6);
        EXPECT_NEAR(geo.latitude, c.latitude, 1e-6);
    }
}

TEST(CoordinateTransformation, ReadsTheSpatialReferenceText)
{
    const VortCommon::CUtm north(Wkt("WGS_1984_UTM_Zone_37N"));
    EXPECT_EQ(north.Zone(), 37);
    EXPECT_EQ(north.Hemisphere(), 0);
    EXPECT_DOUBLE_EQ(north.CentralMeridian(), 39 * 3.141592653589793 / 180);
    EXPECT_DOUBLE_EQ(north.FalseNorthing(), 0);
    EXPECT_DOUBLE_EQ(north.SemiMajorAxis(), 6378137);
    EXPECT_DOUBLE_EQ(north.Flattening(), 1 / 298.257223563);

    const struct
    {
        const char* name;
        int hemisphere;
    } south[] = {{"WGS_1984_UTM_Zone_37S", 1}, {"WGS_1984_UTM_Zone_37", 1}, {"WGS_1984_UTM_Zone_37n", 1}, {"37N", 0}};
    for (const auto& c : south) {
        const VortCommon::CUtm utm(Wkt(c.name));
        EXPECT_EQ(utm.Hemisphere(), c.hemisphere) << c.name;
        EXPECT_DOUBLE_EQ(utm.FalseNorthing(), c.hemisphere == 1 ? 10000000 : 0) << c.name;
    }

    const std::string rejected[] = {
        Wkt("WGS_1984_UTM_Zone_0N"),
        Wkt("WGS_1984_UTM_Zone_61N"),
        Wkt("WGS_1984_UTM_Zone_XN"),
        "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]",
        "PROJCS[\"WGS_1984_UTM_Zone_37N\"]",
        "PROJCS[\"WGS_1984_UTM_Zone_37N\"] SPHEROID[\"x\",abc,298.25]",
        "PROJCS[\"WGS_1984_UTM_Zone_37N\"] SPHEROID[\"x\",6378137,0]",
        "PROJCS",
        "",
    };
    for (const std::string& text : rejected)
        EXPECT_EQ(ParseError(text), "Invalid format!") << text;
}

TEST(CoordinateTransformation, StatesAndRanges)
{
    QzCoordinateTransformation t;
    MapPoint local{1, 2, 3};
    GeoPoint geo{4, 5};
    UtmPoint utm{6, 7};
    EXPECT_FALSE(t.GeoToLocal(GeoPoint{39, 55}, local));
    EXPECT_FALSE(t.LocalToGeo(MapPoint{}, geo));
    EXPECT_FALSE(t.LocalToUtm(MapPoint{}, utm));
    EXPECT_FALSE(t.UtmToLocal(UtmPoint{}, local));
    EXPECT_EQ(local.x, 1);
    EXPECT_EQ(geo.longitude, 4);
    EXPECT_EQ(t.SpheroidName(), "WGS1984");
    EXPECT_EQ(t.UtmZoneName(), "");

    // A zero scale and a rejected text change nothing.
    t.SetSpatialReference(Wkt("WGS_1984_UTM_Zone_37N"), 0, 1, 0, 0);
    EXPECT_EQ(t.UtmZoneName(), "");
    t.SetSpatialReference("garbage", 1, 1, 0, 0);
    EXPECT_EQ(t.UtmZoneName(), "");
    t.SetSpatialReference(Wkt("WGS_1984_UTM_Zone_37N"), 1, 1, 0, 0);
    EXPECT_EQ(t.UtmZoneName(), "37N");
    t.SetSpatialReference("PROJCS[\"WGS_1984_UTM_Zone_38S\"]", 5, 5, 9, 9);
    EXPECT_EQ(t.UtmZoneName(), "37N");
    ASSERT_TRUE(t.UtmToLocal(UtmPoint{10.9, -10.9}, local));
    EXPECT_EQ(local.x, 10);   // truncation toward zero, old scales kept
    EXPECT_EQ(local.y, -10);
    ASSERT_TRUE(t.UtmToLocal(UtmPoint{1e12, -1e12}, local));
    EXPECT_EQ(local.x, 2147483647);
    EXPECT_EQ(local.y, -2147483647 - 1);

    // Latitude bounds; longitudes folded into [-180, 180].
    EXPECT_TRUE(t.GeoToLocal(GeoPoint{39, 90}, local));
    EXPECT_TRUE(t.GeoToLocal(GeoPoint{39, -90}, local));
    local = MapPoint{1, 2, 3};
    EXPECT_FALSE(t.GeoToLocal(GeoPoint{39, 90.000001}, local));
    EXPECT_EQ(local.x, 1);
    const double folded[][2] = {{190, -170}, {-190, 170}, {540, 180}, {-180, -180}};
    for (const auto& f : folded) {
        MapPoint a, b;
        ASSERT_TRUE(t.GeoToLocal(GeoPoint{f[0], 10}, a));
        ASSERT_TRUE(t.GeoToLocal(GeoPoint{f[1], 10}, b));
        EXPECT_EQ(a.x, b.x) << f[0];
        EXPECT_EQ(a.y, b.y) << f[0];
    }

    // Extreme map points: no overflow in the differences.
    QzCoordinateTransformation far;
    far.SetSpatialReference(Wkt("WGS_1984_UTM_Zone_37N"), 1, 1, 2147483647, 2147483647);
    ASSERT_TRUE(far.LocalToUtm(MapPoint{-2147483647 - 1, 0, 0}, utm));
    EXPECT_DOUBLE_EQ(utm.easting, -4294967295.0);

    t.Reset();
    EXPECT_EQ(t.UtmZoneName(), "");
    EXPECT_FALSE(t.GeoToLocal(GeoPoint{39, 55}, local));
}

TEST(CoordinateTransformation, RoundTripWithinOneMapUnit)
{
    QzCoordinateTransformation t;
    t.SetSpatialReference(Wkt("WGS_1984_UTM_Zone_37N"), 10, 10, -4000000, -60000000);
    for (double lon = 37.0; lon <= 41.0; lon += 0.5) {
        for (double lat = 50.0; lat <= 60.0; lat += 2.5) {
            MapPoint local;
            GeoPoint back;
            ASSERT_TRUE(t.GeoToLocal(GeoPoint{lon, lat}, local));
            ASSERT_TRUE(t.LocalToGeo(local, back));
            MapPoint again;
            ASSERT_TRUE(t.GeoToLocal(back, again));
            EXPECT_LE(std::abs(again.x - local.x), 1);
            EXPECT_LE(std::abs(again.y - local.y), 1);
        }
    }
}
