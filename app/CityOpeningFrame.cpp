#include "app/CityOpeningFrame.h"

#include "system/UIString.h"

CityOpeningFrame::CityOpeningFrame()
    : ScreenFrame("CityOpeningFrame", System::UIString("CityOpeningFrame", "Opening City").toString())
{
}

void CityOpeningFrame::Register()
{
    RegisterComponent();
    RegisterNames("city_opening_frame");
}
