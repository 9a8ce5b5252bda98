#include "app/screens/SettingsFrame.h"

#include "system/strings/UIString.h"

SettingsFrame::SettingsFrame()
    : ScreenFrame("SettingsFrame", System::UIString("SettingsFrame", "Settings").toString())
{
}

void SettingsFrame::Register()
{
    RegisterComponent();
    RegisterNames("settings_frame");
}
