#include "app/MainMenuFrame.h"

#include "system/UIString.h"

MainMenuFrame::MainMenuFrame()
    : ScreenFrame("MainMenuFrame", System::UIString("MainMenuFrame", "Main Menu").toString())
{
}

void MainMenuFrame::Register()
{
    RegisterComponent();
    RegisterNames("main_menu_frame");
}
