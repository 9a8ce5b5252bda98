#include "app/screens/DirectoriesFrame.h"

#include "system/strings/UIString.h"

DirectoriesFrame::DirectoriesFrame()
    : ScreenFrame("DirectoriesFrame", System::UIString("DirectoriesFrame", "Directories").toString())
{
}

void DirectoriesFrame::Register()
{
    RegisterComponent();
    RegisterNames("directories_frame");
}
