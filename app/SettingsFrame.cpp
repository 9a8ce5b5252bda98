#include "app/SettingsFrame.h"

#include "system/UIString.h"

SettingsFrame::SettingsFrame()
    : ScreenFrame("SettingsFrame", System::UIString("SettingsFrame", "Settings").toString())
{
}

void SettingsFrame::Register()
{
    RegisterComponent();
    RegisterNames("settings_frame");
}
