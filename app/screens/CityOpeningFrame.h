#pragma once

#include "ui/framework/ScreenFrame.h"

// The opening city screen (component name "city_opening_frame"). GUI thread only.
class CityOpeningFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    CityOpeningFrame();
    void Register() override;
};
