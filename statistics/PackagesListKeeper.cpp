#include "statistics/PackagesListKeeper.h"

#include "core/common/IDataFile.h"
#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "core/packages/PackageInfo.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QMutexLocker>
#include <QStringList>

namespace Statistics {

namespace {

const QString kThisMonthList = QStringLiteral("PkgsInThisMonth_List");
const QString kThisMonthDate = QStringLiteral("PkgsInThisMonth_Date");
const QString kPrevMonthList = QStringLiteral("PkgsInPrevMonth_List");
const QString kPrevMonthDate = QStringLiteral("PkgsInPrevMonth_Date");

// The package strings of the city data files present now, joined with ";"; empty without a
// data-file list.
QString CurrentPackages()
{
    auto files = Resolve<Core::IDataFileList>();
    if (!files)
        return QString();
    QStringList packages;
    for (const auto& info : files->GetDataFileList(false, &Core::IDataFileList::FileInfo::PkgSort))
        packages << Core::PackageInfo::ToString(info.package);
    return packages.join(QLatin1Char(';'));
}

// A date as the lists store it: UNIX seconds, unsigned 32-bit.
QVariant StoredDate(qint64 seconds)
{
    return QVariant::fromValue(static_cast<quint32>(seconds));
}

} // namespace

PackagesListKeeper::PackagesListKeeper(Clock now)
    : QZComponentBase("PackagesListKeeper")
    , now_(now ? std::move(now) : Clock(&QDateTime::currentDateTime))
{
}

void PackagesListKeeper::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IPackagesListKeeper>(this);
}

void PackagesListKeeper::OnDataFileRemoved()
{
    UpdateLists();
}

void PackagesListKeeper::UpdateLists()
{
    QMutexLocker lock(&mutex_);
    auto entry = Core::GetSettingEntry(QStringLiteral("Statistics"), Core::ScopeGlobal);
    if (!entry)
        return;
    const QString current = CurrentPackages();
    const QDateTime now = now_();
    bool found = false;
    const qint64 stored = entry->GetLongLong(kThisMonthDate, 0, &found);
    // Only month numbers count: a list of the same month a year ago is still this month's.
    if (found && stored != 0 && QDateTime::fromSecsSinceEpoch(stored).date().month() != now.date().month()) {
        bool listFound = false, dateFound = false;
        const QString list = entry->GetString(kThisMonthList, QString(), &listFound);
        const qint64 date = entry->GetLongLong(kThisMonthDate, 0, &dateFound);
        if (listFound && dateFound && !list.isEmpty() && date != 0) {
            entry->SetString(kPrevMonthList, list);
            entry->SetValue(kPrevMonthDate, StoredDate(date));
        }
    }
    entry->SetString(kThisMonthList, current);
    entry->SetValue(kThisMonthDate, StoredDate(now.toSecsSinceEpoch()));
}

} // namespace Statistics
