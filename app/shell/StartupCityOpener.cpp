#include "app/shell/StartupCityOpener.h"

#include "core/common/IDataFile.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

namespace {

void LogDataFiles(const QList<Core::IDataFileList::FileInfo>& files)
{
    for (const auto& info : files)
        QZ_LOG(3, "RunApplication", QStringLiteral("Data file %1: status %2").arg(info.path).arg(info.status));
}

} // namespace

StartupCityOpener::StartupCityOpener(boost::function<void()> opened, QObject* parent)
    : QObject(parent), opened_(std::move(opened))
{
}

bool StartupCityOpener::Start()
{
    const auto lists = Resolve<Core::IDataFileList>();
    const auto dataFile = Resolve<Core::IDataFile>();
    if (!lists || !dataFile)
        return false;
    lists->ResetDataFileCache();
    const auto files = lists->GetDataFileList(false, &Core::IDataFileList::FileInfo::PkgSort);
    LogDataFiles(files);
    QStringList paths;
    for (const auto& info : files) {
        if (info.status == 1)
            paths << info.path;
    }
    if (paths.isEmpty())
        return false;
    QZ_LOG(3, "RunApplication", QStringLiteral("Validating %1 data files in the background").arg(paths.size()));
    job_.Start(
        [paths](int, const bool& cancel, Result& result) {
            const auto file = Resolve<Core::IDataFile>();
            for (const QString& path : paths) {
                if (!file || cancel)
                    return false;
                result.paths << path;
                result.valid << file->ValidateDataFile(path, false, false, cancel, true);
            }
            return true;
        },
        this, SLOT(OnValidated(int)));
    return true;
}

void StartupCityOpener::OnValidated(int id)
{
    if (!job_.IsCurrent(id) || job_.Failed())
        return;
    const Result result = job_.Result();
    const auto lists = Resolve<Core::IDataFileList>();
    const auto dataFile = Resolve<Core::IDataFile>();
    if (!lists || !dataFile)
        return;
    lists->ResetDataFileCache();
    LogDataFiles(lists->GetDataFileList(false, &Core::IDataFileList::FileInfo::PkgSort));
    for (int i = 0; i < result.paths.size(); ++i) {
        if (!result.valid[i])
            continue;
        QZ_LOG(3, "RunApplication", QStringLiteral("Opening data file %1").arg(result.paths[i]));
        if (dataFile->OpenDataFile(result.paths[i]) != 1)
            continue;
        QZ_LOG(3, "RunApplication", QStringLiteral("Opened %1 as the last city").arg(dataFile->GetDataFilePath()));
        if (opened_)
            opened_();
        return;
    }
    QZ_LOG(1, "RunApplication", QStringLiteral("No intact data file to open"));
}
