// The main menu starts positioning: the phone's NMEA log reaches the location service without a
// map screen.
#include "app/screens/MainMenuFrame.h"
#include "location/position/ILocationService.h"
#include "location/position/LocationModule.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tests/support/WaitForEvents.h"
#include "tools/nmea_writer/nmea_writer.h"
#include "ui/manager/MainSceneViewManager.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString g_logFile;   // set before the first log call of the process

// The process log at the level the run command configures, in a file of the test's own.
System::LoggerSettings RunLogSettings()
{
    System::LoggerSettings settings;
    settings.file = g_logFile;
    settings.level = 3;
    return settings;
}

class MainMenuLocationTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        g_logFile = logDir_.filePath(QStringLiteral("run.log"));
        System::Logger::SetSettingsSource(&RunLogSettings);
        SettingsComponentHome::SetUp();
        previousLog_ = qgetenv("QZ_NMEA_LOG");
        host_ = std::make_unique<QWidget>();
        manager_ = Add(new MainSceneViewManager(host_.get()));
        Add(new MainMenuFrame);
        manager_->SetMainMenuFrameName("main_menu_frame");
        Resolve<System::IScreenManager>();   // builds the view
    }
    void TearDown() override
    {
        SettingsComponentHome::TearDown();
        host_.reset();
        qputenv("QZ_NMEA_LOG", previousLog_);
    }
    // The phone replays a short stretch of the demo drive that begins now.
    void ReplayDriveFromNow()
    {
        nmea_writer::trip_options options;
        options.start = QDateTime::currentSecsSinceEpoch();
        std::vector<nmea_writer::sample> trip = nmea_writer::drive(options);
        trip.resize(5);
        first_ = trip.front();
        const QString log = home_->Write(QStringLiteral("drive.nmea"), QByteArray::fromStdString(nmea_writer::log(trip)));
        qputenv("QZ_NMEA_LOG", log.toLocal8Bit());
    }
    void AddLocationModule()
    {
        Location::CreateLocationComponents([this](System::QZComponentBase* component) { Add(component); });
    }

    QTemporaryDir logDir_;
    QByteArray previousLog_;
    std::unique_ptr<QWidget> host_;
    MainSceneViewManager* manager_ = nullptr;
    nmea_writer::sample first_;
};

TEST_F(MainMenuLocationTest, ShowingTheMainMenuStartsPositioningAndTheServiceTakesTheLoggedFixes)
{
    ReplayDriveFromNow();
    AddLocationModule();
    const auto service = Resolve<Location::ILocationService>();
    ASSERT_TRUE(service);
    ASSERT_FALSE(service->IsAnySubserviceStarted());

    manager_->ShowScreenFrame(System::ResolveByName<System::IScreenFrame>("main_menu_frame"),
                              System::IFrameContextPtr(), 1, QVariant());
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return service->GetLocation().IsValid(); }, 20000));
    EXPECT_TRUE(service->IsSubserviceStarted("GPS"));
    const qzLocation::Data::Location fix = service->GetLocation();
    EXPECT_NEAR(fix.latitude().value, first_.latitude, 0.01);
    EXPECT_NEAR(fix.longitude().value, first_.longitude, 0.01);
    // The log shows the location service taking the phone's position.
    QFile log(g_logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << g_logFile.toStdString();
    EXPECT_TRUE(log.readAll().contains("<INFO>{LocationChanged} Location from GPS: "));

    service->Stop();
}

} // namespace
