#include "core/IDataFile.h"

#include "core/ISettings.h"
#include "platform/UrlOpener.h"
#include "system/Logger.h"

#include <QFileInfo>
#include <QMutex>
#include <QUrl>

namespace {

QMutex g_delayedMutex;       // guards g_delayedPackage
QString g_delayedPackage;    // the application package to install at exit; empty: none

} // namespace

namespace Core {

void SetDelayedInstallPackage(const QString& path)
{
    QMutexLocker lock(&g_delayedMutex);
    g_delayedPackage = path;
}

} // namespace Core

bool IsStartupInstallPending()
{
    const auto entry = Core::GetSettingEntry(QStringLiteral("DelayedPkgs"), Core::ScopeUser);
    if (!entry)
        return false;
    const QString path = entry->GetString(QStringLiteral("path"));
    entry->Remove(QStringLiteral("path"));
    entry->Remove(QStringLiteral("version"));
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool RunDelayedInstall()
{
    QString path;
    {
        QMutexLocker lock(&g_delayedMutex);
        path = g_delayedPackage;
    }
    if (path.isEmpty())
        return false;
    // "file:///" and the path: an absolute path does not repeat the root's slash.
    QString relative = path;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (!Platform::UrlOpener::Get().OpenUrl(QUrl(QStringLiteral("file:///") + relative)))
        QZ_LOG(1, "RunDelayedInstall", QStringLiteral("Failed to execute installation command!"));
    return true;
}
