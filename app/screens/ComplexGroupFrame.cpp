#include "app/screens/ComplexGroupFrame.h"

#include "system/strings/UIString.h"

ComplexGroupFrame::ComplexGroupFrame()
    : PageFrame("ComplexGroupFrame", System::UIString("ComplexGroupFrame", "Objects"))
{
}

void ComplexGroupFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("complex_group_frame");
}
