// The location block of the map-and-navigation settings screen.
#include "location/position/LocationSettings.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tests/location/position/FakeDeviceManager.h"
#include "tests/ui/location/LocationUiFakes.h"
#include "ui/location/LocationSettingsWidget.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/input/GraphicsSwitchTextPanel.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A location service that records what the panel asks of it.
class RecordingService : public TestSupport::FakeLocationService
{
public:
    bool ConfigureSubservice(const char* name, const QString& value) override
    {
        configured.push_back(QString::fromLatin1(name) + "=" + value);
        if (failConfigure)
            throw std::runtime_error("no proxy");
        return true;
    }
    void SetSubserviceEnabled(const char* name, bool on) override
    {
        switched.push_back({name, on});
        ::Location::SetSourceEnabledSetting(QString::fromLatin1(name), on);
        FakeLocationService::SetSubserviceEnabled(name, on);
    }
    QStringList configured;
    std::vector<std::pair<std::string, bool>> switched;
    bool failConfigure = false;
};

class LocationSettingsWidgetTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        service_ = Add(new RecordingService);
        devices_ = Add(new TestSupport::FakeDeviceManager);
    }
    TestSupport::FakeLocator* AddLocator(int mode, int systemState, int auxiliary)
    {
        auto* locator = Add(new TestSupport::FakeLocator);
        locator->settingsMode = mode;
        locator->systemState = systemState;
        locator->auxiliary = auxiliary;
        return locator;
    }
    static QStringList ItemNames(const Location::LocationSettingsWidget& panel)
    {
        QStringList names;
        for (int i = 0; i < panel.ItemCount(); ++i)
            names << panel.ItemAt(i)->objectName();
        return names;
    }

    RecordingService* service_ = nullptr;
    TestSupport::FakeDeviceManager* devices_ = nullptr;
};

TEST_F(LocationSettingsWidgetTest, TheItemsFollowWhatTheSatelliteLocatorOffers)
{
    const QStringList plain{"location_settings_subcaption_panel", "gps_spacer", "gps_turn_btn"};
    struct Case
    {
        bool locator;
        int mode, systemState, auxiliary;
        QStringList items;
    };
    const Case cases[] = {
        {true, 2, 2, 0, plain},   // this platform's GPS location service
        {false, 0, 0, 0, plain},  // no satellite locator at all
        {true, 0, 1, 1, {}},
        {true, 1, 1, 1,
         {"location_settings_subcaption_panel", "gps_spacer", "gps_status_text_panel", "gps_system_btn_box",
          "gps_spacer", "gps_turn_btn"}},
        {true, 2, 0, 0, {"location_settings_subcaption_panel", "gps_spacer", "gps_status_text_panel", "gps_turn_btn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.join(",").toStdString());
        holders_.resize(2);   // the service and the device manager
        if (c.locator)
            AddLocator(c.mode, c.systemState, c.auxiliary);
        Location::LocationSettingsWidget panel;
        EXPECT_EQ(ItemNames(panel), c.items);
        EXPECT_EQ(panel.GetWidget(), &panel);
    }
}

TEST_F(LocationSettingsWidgetTest, TheStatusLineTellsTheSystemStateAndFollowsTheReturnFromTheSystemSettings)
{
    auto* locator = AddLocator(1, 1, 1);
    Location::LocationSettingsWidget panel;
    ASSERT_NE(panel.StatusText(), nullptr);
    EXPECT_EQ(panel.StatusText()->text().toString(), "GPS reciever is enabled.");
    EXPECT_TRUE(panel.StatusText()->isVisible());

    locator->systemState = 0;
    devices_->SetApplicationActive(true);
    EXPECT_EQ(panel.StatusText()->text().toString(), "GPS receiver is disabled on system level.");

    locator->systemState = 2;
    devices_->SetApplicationActive(true);
    EXPECT_EQ(panel.StatusText()->text().toString(), "");
    EXPECT_FALSE(panel.StatusText()->isVisible());

    ASSERT_NE(panel.SystemSettingsButton(), nullptr);
    EXPECT_EQ(panel.SystemSettingsButton()->Text().toString(), "Change system GPS settings");
    emit panel.SystemSettingsButton()->SignalClicked();
    EXPECT_EQ(locator->openedWith, 2);
}

TEST_F(LocationSettingsWidgetTest, TheSwitchStartsFromTheStoredKeyAndActsOnlyOnApply)
{
    AddLocator(2, 2, 0);
    Location::SetSourceEnabledSetting(QStringLiteral("GPS"), false);
    service_->running = false;
    Location::LocationSettingsWidget panel;
    ASSERT_NE(panel.GpsSwitch(), nullptr);
    GraphicsSwitchButton* button = panel.GpsSwitch()->SwitchButton();
    EXPECT_FALSE(button->IsChecked());

    button->SetChecked(true);
    EXPECT_TRUE(service_->switched.empty());
    EXPECT_FALSE(Location::GetGpsSetting(false));

    panel.Apply();
    EXPECT_EQ(service_->configured, QStringList{"GeoProxy=GeoProxy"});
    ASSERT_EQ(service_->switched.size(), 1u);
    EXPECT_EQ(service_->switched[0], (std::make_pair(std::string("GPS"), true)));
    EXPECT_TRUE(Location::GetGpsSetting(false));
    EXPECT_TRUE(service_->running);   // nothing was running: the service is started
}

TEST_F(LocationSettingsWidgetTest, WithoutASatelliteSectionApplyOnlyConfiguresTheProxyAndAFailureIsNotFatal)
{
    AddLocator(0, 2, 0);
    service_->failConfigure = true;
    Location::LocationSettingsWidget panel;
    EXPECT_NO_THROW(panel.Apply());
    EXPECT_EQ(service_->configured, QStringList{"GeoProxy=GeoProxy"});
    EXPECT_TRUE(service_->switched.empty());
}

TEST_F(LocationSettingsWidgetTest, ThePriorityIsTheThemesOrF)
{
    Location::LocationSettingsWidget panel;
    EXPECT_EQ(panel.GetPriority(), "f");
    panel.setProperty("priority", QStringLiteral("b"));
    EXPECT_EQ(panel.GetPriority(), "b");
}

TEST_F(LocationSettingsWidgetTest, ASpacerIsAsLargeAsTheThemesMinimum)
{
    Location::SpacerWidget spacer(QStringLiteral("gps_spacer"));
    spacer.setMinimumSize(10, 12);
    EXPECT_EQ(spacer.SizeHintForWidth(300), QSizeF(10, 12));
    EXPECT_EQ(spacer.effectiveSizeHint(Qt::PreferredSize), QSizeF(10, 12));
}

TEST_F(LocationSettingsWidgetTest, TheSplitTextShowsBothPartsJoined)
{
    Location::TwoSplittedTextPanel text(QStringLiteral("two"), System::UIString("GPS "), System::UIString("on"));
    EXPECT_EQ(text.objectName(), "two");
    EXPECT_EQ(text.text().toString(), "GPS on");
}

} // namespace
