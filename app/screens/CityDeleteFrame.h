#pragma once

#include "app/screens/PageFrame.h"

// The delete cities screen (component name "city_delete_frame"). GUI thread only.
class CityDeleteFrame : public PageFrame
{
    Q_OBJECT
public:
    CityDeleteFrame();
    void Register() override;
};
