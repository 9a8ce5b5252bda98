#include "app/screens/CityDeleteFrame.h"

#include "system/strings/UIString.h"

CityDeleteFrame::CityDeleteFrame()
    : ScreenFrame("CityDeleteFrame", System::UIString("CityDeleteFrame", "Delete Cities").toString())
{
}

void CityDeleteFrame::Register()
{
    RegisterComponent();
    RegisterNames("city_delete_frame");
}
