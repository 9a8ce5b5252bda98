#include "core/settings/Directories.h"

#include "core/settings/ISettings.h"
#include "core/settings/SettingEntry.h"
#include "system/build/BuildInfo.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace Core {

namespace {

QString ExistingFile(const QString& dir, const QString& name)
{
    const QString path = QDir::toNativeSeparators(dir + QDir::separator() + name);
    return QFileInfo::exists(path) ? path : QString();
}

// A switch of group "Core", read once per process.
struct Switch
{
    const char* key;
    std::once_flag once;   // guards value
    bool value = false;

    bool Get()
    {
        std::call_once(once, [this] { value = ReadFlagSetting(QStringLiteral("Core"), QLatin1String(key), false); });
        return value;
    }
};

Switch g_developerBuild{"DeveloperBuild", {}, false};
Switch g_hiddenFeatures{"HiddenFeatures", {}, false};
Switch g_testability{"Testability", {}, false};

} // namespace

QString MakeDefaultHomeDir()
{
    const QString path = QDir::homePath() + QStringLiteral("/MyDocs/") + QString::fromLatin1(BuildInfo::ApplicationName());
    QDir dir(path);
    if (!dir.exists()) {
        dir.mkpath(QDir::toNativeSeparators(path));
        if (!dir.exists())
            dir.mkpath(QStringLiteral("."));
    }
    return QDir::toNativeSeparators(dir.absolutePath());
}

QString AdditionalConfPath()
{
    const QString name = QStringLiteral("Additional.conf");
    QString path = ExistingFile(MakeDefaultHomeDir(), name);
    if (path.isEmpty())
        path = ExistingFile(QDir::currentPath(), name);
    return path;
}

boost::shared_ptr<ISettingEntry> MakeFileSettingEntry(const QString& path, const QString& group)
{
    auto settings = boost::make_shared<QSettings>(path, QSettings::IniFormat);
    return boost::make_shared<SettingEntry>(settings, group.isEmpty() ? group : group + QLatin1Char('/'));
}

bool ReadFlagSetting(const QString& group, const QString& key, bool defaultValue)
{
    const QString additional = AdditionalConfPath();
    if (!additional.isEmpty()) {
        auto entry = MakeFileSettingEntry(additional, QString());
        entry->BeginGroup(group);
        if (entry->Contains(key)) {
            bool found = false;
            const bool value = entry->GetBool(key, defaultValue, &found);
            if (found)
                return value;
        }
        entry->EndGroup();
    }
    bool found = true;
    bool value = defaultValue;
    if (auto entry = GetSettingEntry(group, ScopeGlobal))
        value = entry->GetBool(key, defaultValue, &found);
    return found ? value : defaultValue;
}

bool IsDeveloperBuild()
{
    return g_developerBuild.Get();
}

bool IsHiddenFeatures()
{
    return g_hiddenFeatures.Get();
}

bool IsTestability()
{
    return g_testability.Get();
}

} // namespace Core
