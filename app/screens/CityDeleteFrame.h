#pragma once

#include "ui/framework/ScreenFrame.h"

// The delete cities screen (component name "city_delete_frame"). GUI thread only.
class CityDeleteFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    CityDeleteFrame();
    void Register() override;
};
