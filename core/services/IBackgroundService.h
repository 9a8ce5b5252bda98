#pragma once

#include <QObject>
#include <QString>

namespace Core {

// A component whose work goes on while the user does something else and would stop when the
// application closes. Any component implementing this is asked before the application exits.
class IBackgroundService
{
public:
    virtual ~IBackgroundService() = default;
    // True while closing the application would stop work in progress.
    virtual bool IsActive() = 0;
    // One line of user-interface text naming the task.
    virtual QString GetDescription() = 0;
};

} // namespace Core

Q_DECLARE_INTERFACE(Core::IBackgroundService, "IBackgroundService")
