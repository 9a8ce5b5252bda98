#include "app/CityDeleteFrame.h"

#include "system/UIString.h"

CityDeleteFrame::CityDeleteFrame()
    : ScreenFrame("CityDeleteFrame", System::UIString("CityDeleteFrame", "Delete Cities").toString())
{
}

void CityDeleteFrame::Register()
{
    RegisterComponent();
    RegisterNames("city_delete_frame");
}
