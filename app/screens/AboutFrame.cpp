#include "app/screens/AboutFrame.h"

#include "system/strings/UIString.h"

AboutFrame::AboutFrame()
    : ScreenFrame("AboutFrame", System::UIString("AboutFrame", "About").toString())
{
}

void AboutFrame::Register()
{
    RegisterComponent();
    RegisterNames("about_frame");
}
