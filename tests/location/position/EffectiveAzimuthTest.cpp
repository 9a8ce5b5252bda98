// The effective azimuth: course while moving, compass while still, the held heading after a
// movement, and the compass subscription; with the settings keys it reads.
#include "location/position/EffectiveAzimuth.h"
#include "location/position/LocationSettings.h"
#include "tests/core/settings/SettingsFixture.h"

#include "tests/core/settings/SettingsFakes.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using qzLocation::Data::Location;

class FakeCompass : public TestSupport::FakeComponent<Mobility::IOrientation>
{
public:
    FakeCompass() : FakeComponent("Orientation") {}
    bool IsCompassAvailable() override { return true; }
    void AddAzimuthListener(Mobility::IUserAzimuthListener* listener) override { listeners.insert(listener); }
    void RemoveAzimuthListener(Mobility::IUserAzimuthListener* listener) override { listeners.remove(listener); }
    boost::optional<Mobility::UserAzimuthData> GetLastAzimuth() override { return {}; }
    QSet<Mobility::IUserAzimuthListener*> listeners;
};

class Owner : public ::Location::EffectiveAzimuth, public Mobility::IUserAzimuthListener
{
public:
    void OnEffectiveAzimuthChanged() override { ++notified; }
    void OnUserAzimuthChanged(const Mobility::UserAzimuthData& data) override
    {
        ::Location::EffectiveAzimuth::OnUserAzimuthChanged(data);
    }
    void Reading(float azimuth, int calibrated = 1) { OnUserAzimuthChanged({azimuth, calibrated}); }
    int notified = 0;
};

Location Fix(double accuracy, double speed = -1, double direction = -1)
{
    Location fix(37.6, 55.75, accuracy);
    if (speed >= 0)
        Location::Set(fix.speed(), speed);
    if (direction >= 0)
        Location::Set(fix.direction(), direction);
    return fix;
}

class EffectiveAzimuthTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        compass_ = Add(new FakeCompass);
        owner_.Start();
    }
    FakeCompass* compass_ = nullptr;
    Owner owner_;
};

TEST_F(EffectiveAzimuthTest, MovingTakesTheCourseAndStandingStillTheCompassWithinItsAccuracy)
{
    EXPECT_TRUE(compass_->listeners.contains(&owner_));
    owner_.Apply(Fix(10));   // standing still, no reading yet
    owner_.Reading(200);
    struct Case { const char* what; Location fix; int source; double azimuth; };
    const Case cases[] = {
        {"speed at the threshold counts as moving", Fix(10, 2, 45), 1, 45},
        {"moving without a course", Fix(10, 5), 0, 0},
        {"still, accuracy 250", Fix(250, 1, 45), 2, 200},
        {"still, accuracy 251", Fix(251, 1, 45), 0, 0},
        {"no speed", Fix(30), 2, 200},
    };
    for (const Case& c : cases) {
        const Location result = owner_.Apply(c.fix);
        EXPECT_EQ(result.hasEffectiveAzimuth ? result.effectiveAzimuth.source : 0, c.source) << c.what;
        if (c.source)
            EXPECT_DOUBLE_EQ(result.effectiveAzimuth.azimuth, c.azimuth) << c.what;
    }
    // A fix too inaccurate for the compass ends the subscription.
    owner_.UpdateCompassSubscription(Fix(251));
    EXPECT_FALSE(compass_->listeners.contains(&owner_));
    owner_.UpdateCompassSubscription(Fix(250));
    EXPECT_TRUE(compass_->listeners.contains(&owner_));
}

TEST_F(EffectiveAzimuthTest, AfterAMovementTheHeadingIsHeldUntilThePhoneTurnsMoreThan135Degrees)
{
    owner_.Reading(10);
    owner_.Apply(Fix(10, 5, 80));
    owner_.Reading(10);          // read while moving: held at 10
    EXPECT_TRUE(owner_.IsHolding());
    const int before = owner_.notified;
    owner_.Apply(Fix(10, 0));    // stopped: the movement's azimuth stays
    EXPECT_DOUBLE_EQ(owner_.Apply(Fix(10, 0)).effectiveAzimuth.azimuth, 80);
    owner_.Reading(140);         // turn 130
    EXPECT_TRUE(owner_.IsHolding());
    EXPECT_EQ(owner_.notified, before);
    owner_.Reading(150);         // turn 140: released
    EXPECT_FALSE(owner_.IsHolding());
    EXPECT_EQ(owner_.notified, before + 1);
    const Location released = owner_.Apply(Fix(10, 0));
    EXPECT_EQ(released.effectiveAzimuth.source, 2);
    EXPECT_DOUBLE_EQ(released.effectiveAzimuth.azimuth, 150);

    // d = 195 the long way round is a turn of 165.
    owner_.Apply(Fix(10, 5, 80));
    owner_.Reading(10);
    owner_.Apply(Fix(10, 0));
    owner_.Reading(175);
    EXPECT_FALSE(owner_.IsHolding());
}

TEST_F(EffectiveAzimuthTest, UncalibratedOrUnusableReadingsDropTheCompassAzimuth)
{
    owner_.Reading(90);
    owner_.Apply(Fix(10, 0));
    const int before = owner_.notified;
    owner_.Reading(100, 0);
    EXPECT_EQ(owner_.notified, before + 1);
    EXPECT_FALSE(owner_.Apply(Fix(10, 0)).hasEffectiveAzimuth);
    owner_.Reading(100);
    owner_.Reading(NAN);
    EXPECT_FALSE(owner_.Apply(Fix(10, 0)).hasEffectiveAzimuth);
    // After the empty record, readings notify nothing.
    EXPECT_FALSE(owner_.Apply(Location()).IsValid());
    const int after = owner_.notified;
    owner_.Reading(300);
    EXPECT_EQ(owner_.notified, after);
}

TEST_F(EffectiveAzimuthTest, MinSpeedIsReadAsAWholeNumber)
{
    struct Case { QVariant stored; int expected; };
    const Case cases[] = {{0.5, 0}, {7.5, 7}, {QStringLiteral("abc"), 0}, {QVariant(), 2}};
    for (const Case& c : cases) {
        auto entry = Core::GetSettingEntry(QStringLiteral("LocationService"), 0);
        if (c.stored.isValid())
            entry->SetValue(QStringLiteral("MinSpeed"), c.stored);
        else
            entry->Remove(QStringLiteral("MinSpeed"));
        EXPECT_EQ(::Location::GetMinSpeedSetting(), c.expected) << c.stored.toString().toStdString();
    }
    Core::GetSettingEntry(QStringLiteral("LocationService"), 0)->SetValue(QStringLiteral("MinSpeed"), 0.5);
    owner_.Start();
    EXPECT_EQ(owner_.MinSpeed(), 0.0f);
    // Every speed counts as moving now.
    owner_.Reading(33);
    EXPECT_FALSE(owner_.Apply(Fix(10, 0)).hasEffectiveAzimuth);
    EXPECT_EQ(owner_.Apply(Fix(10, 0, 12)).effectiveAzimuth.source, 1);
}

TEST_F(EffectiveAzimuthTest, SourceSwitchesShareTheGpsKey)
{
    ::Location::SetSourceEnabledSetting(QStringLiteral("GPS"), false);
    EXPECT_FALSE(::Location::GetGpsSetting(true));
    bool ok = false;
    EXPECT_FALSE(::Location::GetSourceEnabledSetting(QStringLiteral("GPS"), true, &ok));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(::Location::GetSourceEnabledSetting(QStringLiteral("Wifi"), true, &ok));
    EXPECT_FALSE(ok);
}

TEST(LocationSettingsKeys, WithoutASettingsComponentReadersAnswerTheirDefaults)
{
    bool ok = true;
    EXPECT_EQ(::Location::GetMinSpeedSetting(&ok), 2);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_TRUE(::Location::GetGpsSetting(true, &ok));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(::Location::GetLastLocationSetting().isEmpty());
    ::Location::SetLastLocationSetting(QStringLiteral("x"));   // stores nothing, reports nothing
}

} // namespace
