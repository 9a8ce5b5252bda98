#pragma once

#include "location/device/INotificationManager.h"
#include "network/update/IUpdateService.h"
#include "system/registry/QZComponentBase.h"
#include "system/strings/UIString.h"

#include <QDate>
#include <QMap>

#include <functional>

namespace Mobility {

// The notification manager component ("NotificationManager"). A city's update is due when the
// update service offers a newer package for it, or when its installed data is older than the
// release expected for it: the 10th of the month after the data's month. Expected releases
// still ahead become reminders at 15:00 local time. Recalculated when the update service has
// loaded its list and when the data files were rescanned. GUI thread only.
class NotificationManager : public System::QZComponentBase, public INotificationManager
{
    Q_OBJECT
public:
    // Today's local date; tests install their own.
    using Today = std::function<QDate()>;

    NotificationManager();

    void Initialize() override;
    void Register() override;

    int GetPendingUpdatesCount() override { return pendingUpdates_.size(); }
    QStringList GetPendingUpdates() override { return pendingUpdates_; }
    void RecalculateUpdateSchedule() override;

    void SetToday(Today today) { today_ = std::move(today); }

    // The date the next data release is expected for data of the given OLE Automation date.
    static QDate ExpectedRelease(double oleDate);

    // What the last recalculation counted: available updates and overdue data files.
    int LastAvailableCount() const { return lastAvailable_; }
    int LastOverdueCount() const { return lastOverdue_; }

public slots:
    void SlotDataFilesWereRescanned();
    void SlotPkgListToUpdateLoaded(Network::IUpdateService::TaskId task, System::UIString message, int count);

private:
    QStringList pendingUpdates_;
    Today today_;
    int lastAvailable_ = 0;
    int lastOverdue_ = 0;
};

} // namespace Mobility
