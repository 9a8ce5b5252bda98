#pragma once

#include "ui/framework/ScreenFrame.h"

// The settings screen (component name "settings_frame"). GUI thread only.
class SettingsFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    SettingsFrame();
    void Register() override;
};
