// The input-device service: settings, key navigation, system keyboard, input panel requests.
#include "location/device/InputDevices.h"

#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "tests/core/settings/SettingsFixture.h"

#include <gtest/gtest.h>

namespace {

class InputDevicesTest : public TestSupport::SettingsComponentHome
{
protected:
    void TearDown() override
    {
        Mobility::InputDevices::force_no_pointing_device_ = false;
        Mobility::InputDevices::disable_sip_opening_ = false;
        SettingsComponentHome::TearDown();
    }
    Core::ISettingEntryPtr Entry() { return Core::GetSettingEntry(QStringLiteral("InputDevices"), 0); }
};

TEST_F(InputDevicesTest, PresenceSettingsZeroKeepsOneMeansPresentOthersAbsent)
{
    const struct
    {
        QVariant value;   // invalid: key missing
        bool present;
    } cases[] = {{QVariant(), true}, {0, true}, {1, true}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        Entry()->Remove(QStringLiteral("TouchScreen"));
        Entry()->Remove(QStringLiteral("Keyboard"));
        if (c.value.isValid()) {
            Entry()->SetValue(QStringLiteral("TouchScreen"), c.value);
            Entry()->SetValue(QStringLiteral("Keyboard"), c.value);
        }
        Mobility::InputDevices devices;
        EXPECT_EQ(devices.HasTouchScreen(), c.present) << c.value.toString().toStdString();
        EXPECT_EQ(devices.IsNoPointingDevice(), !c.present);
        EXPECT_EQ(devices.HasKeyboard(), c.present);
    }
}

TEST_F(InputDevicesTest, ForcedOrKeyNavigationMeansNoPointingDevice)
{
    Mobility::InputDevices devices;
    EXPECT_FALSE(devices.IsNoPointingDevice());
    devices.SetKeyNavigation(true);
    EXPECT_TRUE(devices.IsNoPointingDevice());
    EXPECT_TRUE(devices.HasTouchScreen());
    devices.SetKeyNavigation(false);
    EXPECT_FALSE(devices.IsNoPointingDevice());
    devices.SetForceNoPointingDevice(true);
    EXPECT_TRUE(devices.IsNoPointingDevice());
    EXPECT_FALSE(devices.HasTouchScreen());
    Mobility::InputDevices another;   // process-wide
    EXPECT_FALSE(another.HasTouchScreen());
}

TEST_F(InputDevicesTest, TheSystemKeyboardPreferenceIsWrittenOnlyWhenItChanges)
{
    Mobility::InputDevices devices;
    EXPECT_FALSE(devices.IsSystemKeyboardSupported());
    EXPECT_FALSE(devices.UseSystemKeyboard());   // default without support
    devices.SetUseSystemKeyboard(false);
    EXPECT_FALSE(Entry()->Contains(QStringLiteral("UseSystemKeyboard")));
    devices.SetUseSystemKeyboard(true);
    EXPECT_TRUE(devices.UseSystemKeyboard());
    EXPECT_TRUE(Entry()->GetBool(QStringLiteral("UseSystemKeyboard"), false));
    Mobility::InputDevices next;
    EXPECT_TRUE(next.UseSystemKeyboard());
}

TEST_F(InputDevicesTest, DisablingTheInputPanelDropsAndRefusesRequests)
{
    Mobility::InputDevices devices;
    devices.RequestSipOpening();
    EXPECT_TRUE(devices.IsSipOpeningRequested());
    devices.ClearSipOpeningRequest();
    EXPECT_FALSE(devices.IsSipOpeningRequested());
    devices.RequestSipOpening();
    devices.SetDisableSipOpening(true);
    EXPECT_FALSE(devices.IsSipOpeningRequested());
    devices.RequestSipOpening();
    EXPECT_FALSE(devices.IsSipOpeningRequested());
}

TEST(InputDevicesWithoutSettings, KeepsItsStartValues)
{
    Mobility::InputDevices devices;
    EXPECT_TRUE(devices.HasTouchScreen());
    EXPECT_TRUE(devices.HasKeyboard());
    EXPECT_FALSE(devices.UseSystemKeyboard());
    devices.SetUseSystemKeyboard(true);
    EXPECT_TRUE(devices.UseSystemKeyboard());
}

} // namespace
