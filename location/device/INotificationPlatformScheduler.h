#pragma once

#include <QDateTime>
#include <QString>

namespace Mobility {

// A platform's notification scheduler, found through the component registry; this platform
// offers none. GUI thread only.
class INotificationPlatformScheduler
{
public:
    virtual ~INotificationPlatformScheduler() = default;
    virtual void ShowPendingUpdates(int count) = 0;
    // A reminder at `when` telling that `total` updates are due by then; `text` is empty here.
    virtual void ScheduleNotification(const QDateTime& when, int total, const QString& text) = 0;
    virtual void CancelScheduledNotifications() = 0;
};

} // namespace Mobility
