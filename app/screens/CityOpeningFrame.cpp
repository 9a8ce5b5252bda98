#include "app/screens/CityOpeningFrame.h"

#include "system/strings/UIString.h"

CityOpeningFrame::CityOpeningFrame()
    : ScreenFrame("CityOpeningFrame", System::UIString("CityOpeningFrame", "Opening City").toString())
{
}

void CityOpeningFrame::Register()
{
    RegisterComponent();
    RegisterNames("city_opening_frame");
}
