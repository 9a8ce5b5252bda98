// What the compass next to an object follows: the arrow's angle and the distance text.
#include "location/position/LocationChecker.h"
#include "location/position/NavigatorGraphicsBase.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/SpatialObject.h"
#include "tests/location/position/FakeSources.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

namespace {

using Record = qzLocation::Data::Location;
using testing::ElementsAre;

// An object at a map point.
class PlacedObject : public System::ActiveObject<System::IActiveObject>
{
public:
    PlacedObject(std::int32_t x, std::int32_t y) : x_(x), y_(y) {}
    System::ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return {}; }
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override
    {
        return boost::make_shared<System::SpatialObject>(x_, y_);
    }

private:
    std::int32_t x_, y_;
};

class FakeCompass : public TestSupport::FakeComponent<Mobility::IOrientation>
{
public:
    FakeCompass() : FakeComponent("Orientation") {}
    bool IsCompassAvailable() override { return true; }
    void AddAzimuthListener(Mobility::IUserAzimuthListener* l) override { listeners.insert(l); }
    void RemoveAzimuthListener(Mobility::IUserAzimuthListener* l) override { listeners.remove(l); }
    boost::optional<Mobility::UserAzimuthData> GetLastAzimuth() override { return last; }
    QSet<Mobility::IUserAzimuthListener*> listeners;
    boost::optional<Mobility::UserAzimuthData> last;
};

class Navigator : public Location::NavigatorGraphicsBase
{
public:
    void SetAngle(float angle) override { angles.push_back(angle); }
    void SetDistanceText(const System::UIString& text) override { texts.push_back(text.toString()); }
    std::vector<float> angles;
    QStringList texts;
};

class NavigatorTest : public ::testing::Test
{
protected:
    NavigatorTest()
    {
        for (System::QZComponentBase* c : std::initializer_list<System::QZComponentBase*>{
                 service_, map_, compass_, new TestSupport::FakeTransformation, new Location::LocationChecker})
            holders_.push_back(System::MakeComponentHolder(c));
        service_->location = Record(37.6, 55.75, 20);   // map point (30000, 25000)
    }
    TestSupport::FakeLocationService* service_ = new TestSupport::FakeLocationService;
    TestSupport::FakeCityMap* map_ = new TestSupport::FakeCityMap;
    FakeCompass* compass_ = new FakeCompass;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(NavigatorTest, TheArrowPointsFromTheUserToTheObjectTurnedByTheCompass)
{
    EXPECT_FLOAT_EQ(Location::NavigatorGraphicsBase::ArrowAngle(0, 100, 0), 450);
    EXPECT_FLOAT_EQ(Location::NavigatorGraphicsBase::ArrowAngle(0, -100, 0), 630);
    EXPECT_FLOAT_EQ(Location::NavigatorGraphicsBase::ArrowAngle(0, 0, 0), 0);
    EXPECT_FLOAT_EQ(Location::NavigatorGraphicsBase::ArrowAngle(90, 0, 100), 270);

    compass_->last = Mobility::UserAzimuthData{0, 1};
    Navigator navigator;
    navigator.SetActiveObject(boost::make_shared<PlacedObject>(30100, 25000));
    // The last reading turns the arrow at once.
    EXPECT_THAT(navigator.angles, ElementsAre(450.0f));
    EXPECT_TRUE(compass_->listeners.contains(&navigator));
    navigator.SetActiveObject({});
    EXPECT_FALSE(compass_->listeners.contains(&navigator));
}

TEST_F(NavigatorTest, TheDistanceTextChangesOnlyWhenItsTextDoes)
{
    Navigator navigator;
    navigator.SetActiveObject(boost::make_shared<PlacedObject>(30149, 25000));   // 149 units: 1 m
    ASSERT_EQ(navigator.texts.size(), 1);
    EXPECT_TRUE(navigator.texts[0].startsWith(QStringLiteral("1")));
    navigator.UpdateDistance();
    EXPECT_EQ(navigator.texts.size(), 1);
    // Location changes arrive queued and recompute the distance.
    service_->Announce(Record(37.59, 55.75, 20));   // 1149 units away: 11 m
    QCoreApplication::processEvents();
    ASSERT_EQ(navigator.texts.size(), 2);
    EXPECT_TRUE(navigator.texts[1].startsWith(QStringLiteral("11")));
}

TEST_F(NavigatorTest, NothingChangesWhileThePositionIsNotGoodEnough)
{
    Navigator navigator;
    service_->location = Record(37.6, 55.75, 3000);
    navigator.SetActiveObject(boost::make_shared<PlacedObject>(30100, 25000));
    navigator.OnUserAzimuthChanged({10, 1});
    service_->location = Record(30.3, 59.9, 20);   // outside the city
    navigator.UpdateDistance();
    navigator.OnUserAzimuthChanged({10, 1});
    EXPECT_TRUE(navigator.angles.empty());
    EXPECT_TRUE(navigator.texts.isEmpty());
}

} // namespace
