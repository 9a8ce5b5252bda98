#pragma once

#include <QStringList>

namespace Mobility {

// The cities whose data update is due, and the reminders of expected updates. GUI thread only.
class INotificationManager
{
public:
    virtual ~INotificationManager() = default;
    virtual int GetPendingUpdatesCount() = 0;
    virtual QStringList GetPendingUpdates() = 0;
    // Recounts the due updates and hands them, with the reminders, to the platform scheduler.
    virtual void RecalculateUpdateSchedule() = 0;
};

} // namespace Mobility
