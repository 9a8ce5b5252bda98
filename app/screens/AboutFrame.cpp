#include "app/screens/AboutFrame.h"

#include "system/strings/UIString.h"

AboutFrame::AboutFrame()
    : PageFrame("AboutFrame", System::UIString("AboutFrame", "About"))
{
}

void AboutFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("about_frame");
}
