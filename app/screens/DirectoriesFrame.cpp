#include "app/screens/DirectoriesFrame.h"

#include "system/strings/UIString.h"

DirectoriesFrame::DirectoriesFrame()
    : PageFrame("DirectoriesFrame", System::UIString("DirectoriesFrame", "Directories"))
{
}

void DirectoriesFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("directories_frame");
}
