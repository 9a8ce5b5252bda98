#include "app/AboutFrame.h"

#include "system/UIString.h"

AboutFrame::AboutFrame()
    : ScreenFrame("AboutFrame", System::UIString("AboutFrame", "About").toString())
{
}

void AboutFrame::Register()
{
    RegisterComponent();
    RegisterNames("about_frame");
}
