#pragma once

#include "ui/framework/ScreenFrame.h"

// The about screen (component name "about_frame"). GUI thread only.
class AboutFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    AboutFrame();
    void Register() override;
};
