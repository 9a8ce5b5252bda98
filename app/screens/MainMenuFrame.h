#pragma once

#include "ui/framework/ScreenFrame.h"

// The main menu screen (component name "main_menu_frame"). GUI thread only.
class MainMenuFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    MainMenuFrame();
    void Register() override;
};
