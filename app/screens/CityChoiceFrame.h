#pragma once

#include "app/screens/PageFrame.h"

// The city choice screen (component names "city_choice_frame" and, as the screen the start
// shows when no city could be opened, "startup_screen"). GUI thread only.
class CityChoiceFrame : public PageFrame
{
    Q_OBJECT
public:
    CityChoiceFrame();
    void Register() override;

protected:
    QWidget* CreateWidget() override;
};
