#pragma once

#include "system/registry/QZComponentBase.h"

// The general interface settings. GUI thread only.
class UISettingsComponent : public System::QZComponentBase
{
    Q_OBJECT
public:
    UISettingsComponent() : QZComponentBase("UISettingsComponent") {}

    void Initialize() override {}
    void Register() override;
};
