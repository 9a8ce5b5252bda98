#include "app/screens/SettingsFrame.h"

#include "system/strings/UIString.h"

SettingsFrame::SettingsFrame()
    : PageFrame("SettingsFrame", System::UIString("SettingsFrame", "Settings"))
{
}

void SettingsFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("settings_frame");
}
