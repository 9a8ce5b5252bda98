#include "app/screens/CityDeleteFrame.h"

#include "system/strings/UIString.h"

CityDeleteFrame::CityDeleteFrame()
    : PageFrame("CityDeleteFrame", System::UIString("CityDeleteFrame", "Delete Cities"))
{
}

void CityDeleteFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("city_delete_frame");
}
