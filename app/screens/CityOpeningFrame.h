#pragma once

#include "app/screens/PageFrame.h"

// The opening city screen (component name "city_opening_frame"). GUI thread only.
class CityOpeningFrame : public PageFrame
{
    Q_OBJECT
public:
    CityOpeningFrame();
    void Register() override;
};
