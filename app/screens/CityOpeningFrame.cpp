#include "app/screens/CityOpeningFrame.h"

#include "system/strings/UIString.h"

CityOpeningFrame::CityOpeningFrame()
    : PageFrame("CityOpeningFrame", System::UIString("CityOpeningFrame", "Opening City"))
{
}

void CityOpeningFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("city_opening_frame");
}
