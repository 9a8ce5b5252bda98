#include "app/screens/MainMenuFrame.h"

#include "system/strings/UIString.h"

MainMenuFrame::MainMenuFrame()
    : ScreenFrame("MainMenuFrame", System::UIString("MainMenuFrame", "Main Menu").toString())
{
}

void MainMenuFrame::Register()
{
    RegisterComponent();
    RegisterNames("main_menu_frame");
}
