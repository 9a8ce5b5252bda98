#pragma once

#include "ui/framework/ScreenFrame.h"

// The directories screen (component name "directories_frame"). GUI thread only.
class DirectoriesFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    DirectoriesFrame();
    void Register() override;
};
