// Geocoded points: ids, texts, stable strings in both layouts, and what bad strings give.
#include "cartography/geocoder/ActiveGeocodedPoint.h"
#include "cartography/geocoder/Geocoder.h"
#include "system/objects/StableString.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/system/objects/ActiveObjectTestSupport.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/optional/optional_io.hpp>

namespace {

using Cartography::ActiveGeocodedPoint;
using Cartography::ActiveGeocodedPointFromStableString;

// An object with a fixed stable string of its own.
class Found : public TestSupport::TestObject
{
public:
    Found() : TestObject(1001, 42) {}
    QString GetStableString() const override { return QStringLiteral("test:thing|42"); }
};

boost::shared_ptr<ActiveGeocodedPoint> Point(const System::IActiveObjectPtr& found, boost::optional<float> scale,
                                             boost::optional<float> angle, const QString& caption, int key = 0)
{
    System::MapPoint point;
    point.x = 1200;
    point.y = -340;
    return boost::make_shared<ActiveGeocodedPoint>(point, scale, angle, key, found, System::UIString(caption),
                                                   System::UIString(caption), 2);
}

TEST(GeocodedPoint, IdsCountUpAndTextsComeFromTheCaption)
{
    const auto first = Point({}, boost::none, boost::none, QStringLiteral("Here"));
    const auto second = Point({}, boost::none, boost::none, QStringLiteral("There"));
    EXPECT_EQ(second->GetId(), first->GetId() + 1);
    EXPECT_EQ(first->GetType(), System::GetActiveObjectClassId("ActiveGeocodedPoint"));
    EXPECT_EQ(first->GetDescription(), QStringLiteral("Here"));
    EXPECT_EQ(first->GetName().toString(), QStringLiteral("Here"));
    EXPECT_EQ(first->GetTypeCaption().toString(), QStringLiteral("ActiveGeocodedPoint"));
    EXPECT_EQ(first->GetSpatialObject()->GetCenter(), (System::SpatialPoint{1200, -340, 0}));
    EXPECT_EQ(first->GetSpatialObject(), first->GetSpatialObject());
    EXPECT_EQ(first->GetPointKind(), 2);
    EXPECT_FALSE(first->CanOpen());   // no map screen
    first->ShowOnMap();
}

TEST(GeocodedPoint, StableStringsWriteEveryFieldUnescaped)
{
    const struct
    {
        boost::optional<float> scale, angle;
        bool found;
        const char* caption;
        const char* text;
    } cases[] = {
        {1400.f, 0.f, true, "Lenina 5", "ActiveGeocodedPoint|v2|0|1200|-340|1400|0|Lenina 5|Lenina 5|test:thing|42"},
        {boost::none, boost::none, false, "55; 37", "ActiveGeocodedPoint|v2|0|1200|-340|||55; 37|55; 37|"},
        {1234567.f, 12.5f, false, "a %3 b", "ActiveGeocodedPoint|v2|0|1200|-340|1.23457e+06|12.5|a %3 b|a %3 b|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const System::IActiveObjectPtr found = c.found ? boost::make_shared<Found>() : System::IActiveObjectPtr();
        EXPECT_EQ(Point(found, c.scale, c.angle, QString::fromUtf8(c.caption))->GetStableString(), QString::fromUtf8(c.text));
    }
}

TEST(GeocodedPoint, StableStringsReadBackInBothLayouts)
{
    const boost::optional<float> none;
    const struct
    {
        const char* text;
        int x, y, key;
        boost::optional<float> scale, angle;
        const char *second, *caption;
    } cases[] = {
        {"ActiveGeocodedPoint|v2|0|1200|-340|||55; 37|55; 37|", 1200, -340, 0, none, none, "55; 37", "55; 37"},
        {"ActiveGeocodedPoint | v2 | 7 | 10.9 | -20.9 | 1.23457e+06 | 3 |  Two  |  One  ", 10, -20, 7, 1234570.f, 3.f, "Two", "One"},
        {"ActiveGeocodedPoint|v2|5|1|2|5000|90", 1, 2, 5, 5000.f, 90.f, "", ""},
        // Earlier layout: level, two numbers, flag 1 (map units), an unused field, an integer scale.
        {"ActiveGeocodedPoint|2|10.7|20.2|1|x|5000|Sec|Cap", 10, 20, 1400, 5000.f, none, "Sec", "Cap"},
        {"ActiveGeocodedPoint|1|10|20|1|x||Sec|Cap", 10, 20, 0, none, none, "Sec", "Cap"},
        {"ActiveGeocodedPoint|9|10|20|1|x||S|C", 10, 20, 15000, none, none, "S", "C"},
        // Flag 0: longitude and latitude, but no transformation to turn them into map units.
        {"ActiveGeocodedPoint|3|37.6|55.7|0|x||S|C", 2147483647, 2147483647, 5000, none, none, "S", "C"},
        // A caption holding the separator shifts the fields behind it.
        {"ActiveGeocodedPoint|v2|0|1|2|||A|B|C", 1, 2, 0, none, none, "A", "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto point = ActiveGeocodedPointFromStableString(QString::fromUtf8(c.text));
        ASSERT_TRUE(point);
        EXPECT_EQ(point->GetPoint().x, c.x);
        EXPECT_EQ(point->GetPoint().y, c.y);
        EXPECT_EQ(point->GetScaleKey(), c.key);
        EXPECT_EQ(point->GetScale(), c.scale);
        EXPECT_EQ(point->GetAngle(), c.angle);
        EXPECT_EQ(point->GetSecondCaption().toString(), QString::fromUtf8(c.second));
        EXPECT_EQ(point->GetCaption().toString(), QString::fromUtf8(c.caption));
        EXPECT_EQ(point->GetPointKind(), 0);
        EXPECT_FALSE(point->GetFoundObject());
    }
}

TEST(GeocodedPoint, BadNumbersGiveNoPoint)
{
    for (const char* text : {"ActiveGeocodedPoint|v2|x|1|2|||a|b", "ActiveGeocodedPoint|v2|0|nan|2|||a|b",
                             "ActiveGeocodedPoint|v2|0|1|inf|||a|b", "ActiveGeocodedPoint|v2|0|1e20|2|||a|b",
                             "ActiveGeocodedPoint|v2|0|1|2|big||a|b", "ActiveGeocodedPoint|v2|0|1|2|1|inf|a|b",
                             "ActiveGeocodedPoint|v2|0|1", "ActiveGeocodedPoint|2|1|2|x|", "ActiveGeocodedPoint|2|1|2|1|x|1.5|a|b",
                             "ActiveGeocodedPoint|2|1|-3e9|1|x||a|b", "ActiveGeocodedPoint", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ActiveGeocodedPointFromStableString(QString::fromUtf8(text)));
    }
}

TEST(GeocodedPoint, FoundObjectsComeBackThroughTheirFactoryAndNestOnlySoDeep)
{
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders;
    holders.push_back(System::MakeComponentHolder(new Cartography::Geocoder));
    auto* things = new TestSupport::FakeFactory("Things", {System::GetActiveObjectClassId("test:thing")});
    holders.push_back(System::MakeComponentHolder(things));

    const auto named = ActiveGeocodedPointFromStableString(QStringLiteral("ActiveGeocodedPoint|v2|0|1|2|||a|b|test:thing|42"));
    ASSERT_TRUE(named && named->GetFoundObject());
    EXPECT_EQ(things->lastStableString, QStringLiteral("test:thing|42"));
    EXPECT_FALSE(ActiveGeocodedPointFromStableString(QStringLiteral("ActiveGeocodedPoint|v2|0|1|2|||a|b|no:kind|1"))
                     ->GetFoundObject());

    // A point inside a point inside a point ...: a hostile depth stops being rebuilt.
    QString text = QStringLiteral("ActiveGeocodedPoint|v2|0|1|2|||a|b|");
    for (int i = 0; i < 2000; ++i)
        text = QStringLiteral("ActiveGeocodedPoint|v2|0|1|2|||a|b|") + text;
    int depth = 0;
    for (auto point = ActiveGeocodedPointFromStableString(text); point;
         point = boost::dynamic_pointer_cast<ActiveGeocodedPoint>(point->GetFoundObject()))
        ++depth;
    EXPECT_EQ(depth, 5);
}

TEST(FormatDegrees, DegreesMinutesSecondsAndHundredthsPaddedWithBlanks)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{55.7558, "55\u00b045'20.88''"}, {37.6173, "37\u00b037' 2.28''"}, {55.75, "55\u00b045' 0. 0''"},
                 {37.99999999, "38\u00b0 0' 0. 0''"}, {0, "0\u00b0 0' 0. 0''"},   {12.0125, "12\u00b0 0'45. 0''"},
                 {-55.7558, "55\u00b045'20.88''"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Cartography::FormatDegrees(c.value), QString::fromUtf8(c.text));
    }
}

} // namespace
