#include "location/device/NotificationManager.h"

#include "core/common/IDataFile.h"
#include "core/packages/PackageInfo.h"
#include "location/device/INotificationPlatformScheduler.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QSet>

#include <map>

namespace Mobility {

namespace {

const QTime kReminderTime(15, 0, 0, 0);
// Julian Day Number of the OLE Automation date 0 (30 December 1899).
constexpr double kOleEpochJulianDay = 2415019;

template <class I>
boost::shared_ptr<I> First()
{
    const auto found = ResolveList<I>(std::string(), 1);
    return found.empty() ? boost::shared_ptr<I>() : found.front();
}

} // namespace

NotificationManager::NotificationManager()
    : QZComponentBase("NotificationManager")
    , today_([] { return QDate::currentDate(); })
{
}

void NotificationManager::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<INotificationManager>(this);
}

void NotificationManager::Initialize()
{
    if (const auto service = First<Network::IUpdateService>()) {
        if (auto* object = dynamic_cast<QObject*>(service.get()))
            connect(object, SIGNAL(SignalPkgListToUpdateLoaded(Network::IUpdateService::TaskId,System::UIString,int)),
                    this, SLOT(SlotPkgListToUpdateLoaded(Network::IUpdateService::TaskId,System::UIString,int)),
                    Qt::QueuedConnection);
    }
    if (const auto dataFile = First<Core::IDataFile>()) {
        if (auto* object = dynamic_cast<QObject*>(dataFile.get()))
            connect(object, SIGNAL(SignalDataFilesWereRescanned()), this, SLOT(SlotDataFilesWereRescanned()));
    }
}

void NotificationManager::SlotDataFilesWereRescanned()
{
    static_cast<INotificationManager*>(this)->RecalculateUpdateSchedule();
}

void NotificationManager::SlotPkgListToUpdateLoaded(Network::IUpdateService::TaskId, System::UIString, int)
{
    static_cast<INotificationManager*>(this)->RecalculateUpdateSchedule();
}

QDate NotificationManager::ExpectedRelease(double oleDate)
{
    const QDate data = QDate::fromJulianDay(static_cast<qint64>(oleDate + kOleEpochJulianDay));
    return QDate(data.year(), data.month(), 10).addMonths(1);
}

void NotificationManager::RecalculateUpdateSchedule()
{
    const auto scheduler = First<INotificationPlatformScheduler>();
    if (!scheduler) {
        QZ_LOG(1, "RecalculateUpdateSchedule", QStringLiteral("No platform notification scheduler available, exiting"));
        return;
    }
    scheduler->CancelScheduledNotifications();

    QStringList due;
    QSet<QString> offered;
    if (const auto service = First<Network::IUpdateService>()) {
        Network::IUpdateService::PackageMap packages;
        service->GetPackagesToUpdate(packages, true);
        for (const auto& info : packages) {
            if (!info || Core::PackageInfo::Categories(*info).contains(QStringLiteral("VortMobileShell")))
                continue;   // the application's own package is not a city update
            const QString title = Core::PackageInfo::CityTitle(*info);
            due.append(title);
            offered.insert(title);
        }
    }
    const int available = due.size();

    QStringList overdue;
    std::map<QDate, int> expected;
    if (const auto list = First<Core::IDataFileList>()) {
        const QDate today = today_();
        for (const auto& file : list->GetDataFileList(true, &Core::IDataFileList::FileInfo::PkgSort)) {
            if (file.status < 1 || file.status > 3)
                continue;
            const QDate release = ExpectedRelease(file.baseDate);
            if (today < release) {
                ++expected[release];
                continue;
            }
            overdue.append(file.name);
            if (!offered.contains(file.name))
                due.append(file.name);
        }
    }
    lastAvailable_ = available;
    lastOverdue_ = overdue.size();
    if (available != overdue.size())
        QZ_LOG(2, "RecalculateUpdateSchedule",
               QStringLiteral("The number of expected updates %1 differs from number of actually available %2 (maybe outdated)")
                   .arg(overdue.size())
                   .arg(available));

    pendingUpdates_ = due;
    int total = due.size();
    scheduler->ShowPendingUpdates(total);
    for (const auto& entry : expected) {
        total += entry.second;
        scheduler->ScheduleNotification(QDateTime(entry.first, kReminderTime, Qt::LocalTime), total, QString());
    }
}

} // namespace Mobility
