// The compass service over a fake compass backend and a fake device manager.
#include "location/position/Orientation.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/location/position/CompassFixture.h"
#include "tests/location/position/FakeDeviceManager.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using testing::ElementsAre;

class Recorder : public Mobility::IUserAzimuthListener
{
public:
    void OnUserAzimuthChanged(const Mobility::UserAzimuthData& data) override { azimuths.push_back(data.azimuth); }
    std::vector<float> azimuths;
};


class Compass : public ::testing::Test
{
protected:
    Compass()
    {
        orientation_ = new Mobility::Orientation;
        holder_ = System::MakeComponentHolder(orientation_);
        orientation_->Initialize();
    }
    ~Compass() override
    {
        holder_.reset();
        managerHolder_.reset();
    }

    TestSupport::FakeDeviceManager* AddDeviceManager()
    {
        manager_ = new TestSupport::FakeDeviceManager;
        managerHolder_ = System::MakeComponentHolder(manager_);
        return manager_;
    }

    TestSupport::FakeCompassBackend& Backend()
    {
        EXPECT_NE(TestSupport::FakeCompassBackend::current, nullptr);
        return *TestSupport::FakeCompassBackend::current;
    }

    bool Running() const
    {
        return TestSupport::FakeCompassBackend::current && TestSupport::FakeCompassBackend::current->running;
    }

    TestSupport::FakeCompassFactory factory_;
    Mobility::Orientation* orientation_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> holder_;
    TestSupport::FakeDeviceManager* manager_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> managerHolder_;
    Recorder recorder_;
};

TEST_F(Compass, TheFirstReadingIsAlwaysDeliveredAndLaterOnesFromTwoDegreesOnTheCircle)
{
    EXPECT_TRUE(orientation_->IsCompassAvailable());
    EXPECT_FALSE(orientation_->GetLastAzimuth());
    orientation_->AddAzimuthListener(&recorder_);
    ASSERT_TRUE(Running());
    const qreal readings[] = {1.5, 3.4, 3.5, 359.6, 358.5, 0.5, 2.6};
    for (qreal azimuth : readings)
        Backend().Push(azimuth);
    // 1.5 first; 3.4 is 1.9 away; 3.5 is 2; 359.6 is 3.9 the short way; 358.5 is 1.1; 0.5 is 0.9
    // the short way round; 2.6 is 3.0 from 359.6.
    EXPECT_THAT(recorder_.azimuths, ElementsAre(1.5f, 3.5f, 359.6f, 2.6f));
    ASSERT_TRUE(orientation_->GetLastAzimuth());
    EXPECT_FLOAT_EQ(orientation_->GetLastAzimuth()->azimuth, 2.6f);
    EXPECT_EQ(orientation_->GetLastAzimuth()->calibrated, 1);
}

TEST_F(Compass, RunsWhileListenersAreRegisteredAndKeepsTheLastReading)
{
    Recorder other;
    orientation_->AddAzimuthListener(&recorder_);
    orientation_->AddAzimuthListener(&recorder_);
    orientation_->AddAzimuthListener(nullptr);
    Backend().Push(90);
    EXPECT_EQ(recorder_.azimuths.size(), 1u);
    orientation_->RemoveAzimuthListener(&recorder_);
    EXPECT_FALSE(Running());
    EXPECT_FLOAT_EQ(orientation_->GetLastAzimuth()->azimuth, 90.0f);
    // After a restart the first reading is compared with the last one delivered.
    orientation_->AddAzimuthListener(&other);
    EXPECT_TRUE(Running());
    Backend().Push(91);
    Backend().Push(95);
    EXPECT_THAT(other.azimuths, ElementsAre(95.0f));
    orientation_->RemoveAzimuthListener(&other);
}

TEST_F(Compass, ScreenAndActivityDriveTheCompassWhileListening)
{
    TestSupport::FakeDeviceManager* manager = AddDeviceManager();
    orientation_->AddAzimuthListener(&recorder_);
    ASSERT_TRUE(Running());
    // Not yet activated: screen off and on leaves the compass stopped.
    emit manager->SignalScreenStatus(false);
    EXPECT_FALSE(Running());
    emit manager->SignalScreenStatus(true);
    EXPECT_FALSE(Running());
    emit manager->SignalActivate(true);
    EXPECT_TRUE(Running());
    emit manager->SignalScreenStatus(false);
    EXPECT_FALSE(Running());
    emit manager->SignalScreenStatus(true);
    EXPECT_TRUE(Running());

    // Background and back before the delay: still running.
    emit manager->SignalActivate(false);
    EXPECT_TRUE(orientation_->DeactivateTimer().isActive());
    EXPECT_EQ(orientation_->DeactivateTimer().interval(), 60000);
    emit manager->SignalActivate(true);
    EXPECT_FALSE(orientation_->DeactivateTimer().isActive());
    EXPECT_TRUE(Running());
    // Background past the delay: stopped, and started on return.
    emit manager->SignalActivate(false);
    orientation_->OnApplicationDeactivate();
    EXPECT_FALSE(Running());
    emit manager->SignalActivate(true);
    EXPECT_TRUE(Running());

    // Without listeners the signals no longer reach the service.
    orientation_->RemoveAzimuthListener(&recorder_);
    emit manager->SignalScreenStatus(true);
    emit manager->SignalActivate(true);
    EXPECT_FALSE(Running());
}

} // namespace
