#pragma once

#include "system/registry/QZComponentBase.h"

namespace Core {

// Publishes the standard buttons of every screen's action-overflow menu: "Exit", sort key
// "zzzzz", which quits the application. Registered under "start_up" so the start sequence
// initialises it; its initialisation creates the button, owned by it (none in the editions).
// GUI thread.
class ActionOverflowStdButtonsRegistrator : public System::QZComponentBase
{
    Q_OBJECT

public:
    ActionOverflowStdButtonsRegistrator();

    void Initialize() override;
    void Register() override;

public slots:
    void OnAppExit();
};

} // namespace Core
