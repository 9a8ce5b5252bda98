#include "app/screens/ComplexGroupFrame.h"

#include "system/strings/UIString.h"

ComplexGroupFrame::ComplexGroupFrame()
    : ScreenFrame("ComplexGroupFrame", System::UIString("ComplexGroupFrame", "Objects").toString())
{
}

void ComplexGroupFrame::Register()
{
    RegisterComponent();
    RegisterNames("complex_group_frame");
}
