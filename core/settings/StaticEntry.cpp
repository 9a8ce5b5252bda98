#include "core/settings/StaticEntry.h"

#include "core/settings/Directories.h"
#include "core/settings/SettingEntry.h"
#include "system/build/AppConstants.h"
#include "system/build/BuildInfo.h"
#include "system/logging/Logger.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextCodec>

#include <map>

namespace Core {

namespace {

using SettingsTable = std::map<QSettings::Scope, boost::shared_ptr<QSettings>>;

// Guards the creation, syncing and dropping of the shared settings.
QMutex& SettingsMutex()
{
    static QMutex mutex;
    return mutex;
}

// Only the user scope is ever used. Guarded by SettingsMutex().
SettingsTable& Table()
{
    static SettingsTable table;
    return table;
}

boost::shared_ptr<QSettings> CreateSettings()
{
    const QString file = MakeDefaultHomeDir() + QStringLiteral("/settings.ini");
    boost::shared_ptr<QSettings> settings;
    if (QFile::exists(file))
        settings = boost::make_shared<QSettings>(file, QSettings::IniFormat);
    else
        settings = boost::make_shared<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                 AppConstants::GetOrganizationName(),
                                                 QString::fromLatin1(BuildInfo::ApplicationName()));
    if (QTextCodec* codec = SettingsCodec())
        settings->setIniCodec(codec);
    return settings;
}

} // namespace

QTextCodec* SettingsCodec()
{
    static QTextCodec* const codec = nullptr;
    return codec;
}

boost::shared_ptr<QSettings> SharedQSettings()
{
    QMutexLocker lock(&SettingsMutex());
    boost::shared_ptr<QSettings>& settings = Table()[QSettings::UserScope];
    if (!settings)
        settings = CreateSettings();
    return settings;
}

void SyncSettings()
{
    QMutexLocker lock(&SettingsMutex());
    QMutexLocker groups(&SettingEntry::GroupContext::group_context_mutex_);
    for (auto& item : Table())
        item.second->sync();
}

void ResetSharedQSettings()
{
    QMutexLocker lock(&SettingsMutex());
    QMutexLocker groups(&SettingEntry::GroupContext::group_context_mutex_);
    for (auto& item : Table())
        item.second->sync();
    Table().clear();
}

boost::shared_ptr<ISettingEntry> StaticEntry(const QString& group, int scope)
{
    if (static_cast<unsigned>(scope) >= 2) {
        QZ_LOG(2, "StaticEntry", QStringLiteral("StaticEntry can access only global and user scopes!"));
        return {};
    }
    return boost::make_shared<SettingEntry>(SharedQSettings(), group.isEmpty() ? group : group + QLatin1Char('/'));
}

} // namespace Core
