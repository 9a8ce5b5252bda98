#pragma once

#include "system/registry/QZComponentBase.h"

namespace Core {

// Registers system information with the usage statistics at start: published under
// "start_up" so the start sequence creates and initialises it. It registers nothing: its
// initialisation steps are empty. GUI thread.
class SystemInfoStatRegister : public System::QZComponentBase
{
    Q_OBJECT

public:
    SystemInfoStatRegister();

    void Initialize() override;
    void Register() override;

    // How often Initialize ran (once per component).
    int InitializeCount() const { return initializeCount_; }

private:
    int initializeCount_ = 0;
};

} // namespace Core
