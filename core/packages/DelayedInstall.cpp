#include "core/packages/DelayedInstall.h"

#include "core/packages/IPackageManager.h"
#include "core/settings/ISettings.h"
#include "core/packages/PackageInfo.h"
#include "core/packages/PackageManager.h"
#include "platform/UrlOpener.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <climits>

namespace Core {

QString DelayedInstallPath;

namespace {


ISettingEntryPtr DelayedEntry()
{
    return GetSettingEntry(QStringLiteral("DelayedPkgs"), ScopeGlobal);
}

// The file operations of this unit: only inside the city and temporary directories.
bool Guarded(const QString& path)
{
    if (PackageInfo::IsInsidePackageDirs(path))
        return true;
    QZ_LOG(1, "DelayedInstall", QStringLiteral("Refusing to touch \"%1\": outside the city and temporary directories").arg(path));
    return false;
}

bool RemoveFile(const QString& path)
{
    return QFileInfo::exists(path) && Guarded(path) && QFile::remove(path);
}

bool RenameFile(const QString& from, const QString& to)
{
    return Guarded(from) && Guarded(to) && QFile::rename(from, to);
}

QString WithSeparator(const QString& dir)
{
    return dir.endsWith(QDir::separator()) ? dir : dir + QDir::separator();
}

// Reads every child group of "DelayedPkgs" into a record, hands it to `take` with whether it
// read in full, and removes the group.
template <class F>
void TakeRecords(F take)
{
    const ISettingEntryPtr entry = DelayedEntry();
    if (!entry)
        return;
    for (const QString& group : entry->ChildGroups()) {
        PackageInstallInfo record;
        entry->BeginGroup(group);
        const bool complete = record.Read(entry);
        entry->EndGroup();
        take(group, record, complete);
        entry->Remove(group);
    }
}

bool ShellUpdated(const PackageVersion& recorded)
{
    const auto manager = Resolve<IPackageManager>();
    const PackageMapPtr shell = manager ? manager->GetInstalledPackages(2) : PackageMapPtr();
    if (!recorded.valid || !shell || shell->isEmpty() || !shell->first())
        return false;
    return VersionLessOrEqual(recorded.numbers, shell->first()->installedVersion.numbers);
}

} // namespace

bool PackageInstallInfo::Read(const ISettingEntryPtr& entry)
{
    static const struct
    {
        const char* name;
        QString PackageInstallInfo::*field;
    } kTexts[] = {{"file", &PackageInstallInfo::file}, {"dnl", &PackageInstallInfo::dnl}, {"cur", &PackageInstallInfo::cur}};
    bool found = false;
    for (const auto& text : kTexts) {
        this->*text.field = entry->GetString(QLatin1String(text.name), QString(), &found);
        if (!found)
            return false;
    }
    fmt = entry->GetInt(QStringLiteral("fmt"), 0, &found);
    if (!found)
        return false;
    bool hasSize = false;
    size = entry->GetInt(QStringLiteral("size"), 0, &hasSize);
    package = PackageVersion::Parse(entry->GetString(QStringLiteral("package_name")));
    return hasSize;
}

void PackageInstallInfo::Write(const ISettingEntryPtr& entry) const
{
    entry->SetString(QStringLiteral("file"), file);
    entry->SetString(QStringLiteral("dnl"), dnl);
    entry->SetString(QStringLiteral("cur"), cur);
    entry->SetInt(QStringLiteral("fmt"), fmt);
    entry->SetInt(QStringLiteral("size"), size);
    entry->SetString(QStringLiteral("package_name"), PackageInfo::ToString(package));
}

bool PackageInstallInfo::InitFromDownload(const PackageInfo& info)
{
    key = PackageInfo::CityTitle(info);
    dnl = PackageInfo::TempDownloadPath(info);
    size = static_cast<int>(qBound<qint64>(INT_MIN, info.dataSize, INT_MAX));
    cur = info.installedPath;
    file = info.fileName;
    package = info.availableVersion;
    if (!PackageInfo::IsCityPackage(info) || (!cur.isEmpty() && !info.installedVersion.valid))
        return false;
    const QFileInfo download(dnl);
    if (dnl.isEmpty() || !download.exists() || QLatin1Char('.') + download.suffix() != QLatin1String(".kxpkgtmp"))
        return false;
    fmt = info.downloadFile.format;
    return true;
}

void SaveDelayedPackages(const std::vector<PackageInstallInfo>& records)
{
    const ISettingEntryPtr entry = DelayedEntry();
    if (!entry)
        return;
    for (const PackageInstallInfo& record : records) {
        entry->BeginGroup(record.key);
        record.Write(entry);
        entry->EndGroup();
    }
}

void LoadDelayedPackages(std::vector<PackageInstallInfo>& records)
{
    records.clear();
    TakeRecords([&records](const QString& group, PackageInstallInfo& record, bool complete) {
        if (complete) {
            record.key = group;
            records.push_back(record);
        } else if (!record.dnl.isEmpty()) {
            RemoveFile(record.dnl);
        }
    });
}

void ClearDelayedPackages()
{
    TakeRecords([](const QString&, PackageInstallInfo&, bool) {});
}

bool DelayShellInstall(const boost::shared_ptr<PackageInfo>& package, const std::vector<PackageInstallInfo>& records)
{
    DelayedInstallPath.clear();
    if (!package)
        return false;
    const QString source = QDir::toNativeSeparators(PackageInfo::TempDownloadPath(*package));
    if (source.isEmpty() || !PackageInfo::IsSafeFileName(package->fileName))
        return false;
    DelayedInstallPath =
        WithSeparator(QDir::toNativeSeparators(QFileInfo(source).absolutePath())) + package->fileName;
    RemoveFile(DelayedInstallPath);
    const bool renamed = RenameFile(source, DelayedInstallPath);
    const ISettingEntryPtr entry = DelayedEntry();
    if (!renamed || !entry) {
        DelayedInstallPath.clear();
        return renamed;
    }
    entry->SetString(QStringLiteral("version"), PackageInfo::ToString(package->availableVersion));
    entry->SetString(QStringLiteral("path"), DelayedInstallPath);
    SaveDelayedPackages(records);
    return true;
}

bool ProcessDelayedPackages()
{
    const ISettingEntryPtr entry = DelayedEntry();
    if (!entry)
        return false;
    const QString path = entry->GetString(QStringLiteral("path"));
    const PackageVersion recorded = PackageVersion::Parse(entry->GetString(QStringLiteral("version")));
    const bool updated = ShellUpdated(recorded);
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        const QString plain = WithSeparator(QDir::toNativeSeparators(file.absolutePath())) + file.completeBaseName()
            + QStringLiteral(".plain");
        if (!updated) {
            RenameFile(path, plain + QStringLiteral(".kxpkgtmp"));
        } else {
            RemoveFile(path);
            RemoveFile(PackageManager::HashFilePath(plain));
        }
    }
    entry->Remove(QStringLiteral("path"));
    entry->Remove(QStringLiteral("version"));
    if (!updated) {
        ClearDelayedPackages();
        return false;
    }
    return !entry->ChildGroups().isEmpty();
}

} // namespace Core

bool RunDelayedInstall()
{
    const QString path = Core::DelayedInstallPath;
    if (path.isEmpty())
        return false;
    // "file:///" and the path: an absolute path does not repeat the root's slash.
    QString relative = QDir::fromNativeSeparators(path);
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (!Platform::UrlOpener::Get().OpenUrl(QUrl(QStringLiteral("file:///") + relative)))
        QZ_LOG(1, "RunDelayedInstall", QStringLiteral("Failed to execute installation command!"));
    return true;
}
