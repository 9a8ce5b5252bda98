#pragma once

#include "app/screens/PageFrame.h"

// The settings screen (component name "settings_frame"). GUI thread only.
class SettingsFrame : public PageFrame
{
    Q_OBJECT
public:
    SettingsFrame();
    void Register() override;
};
