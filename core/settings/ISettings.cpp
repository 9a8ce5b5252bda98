#include "core/settings/ISettings.h"

#include "core/settings/Settings.h"
#include "system/registry/Resolve.h"

namespace Core {

QString ISettings::theme_prefix = QStringLiteral("size300");
QString ISettings::theme_normal_prefix;
QString ISettings::theme_small_prefix;
int ISettings::theme_choice_type = 0;
QList<boost::shared_ptr<ConfigFile>> ISettings::extra_theme_files;
QList<boost::shared_ptr<ConfigFile>> ISettings::extra_keyboard_files;

bool ISettings::IsThemeChoiceAllowed()
{
    return Settings::EmptyValue();
}

boost::shared_ptr<ISettingEntry> GetSettingEntry(const QString& group, int scope)
{
    if (boost::shared_ptr<ISettings> settings = Resolve<ISettings>())
        return settings->GetEntry(group, scope);
    return {};
}

bool SetUserSettingString(const QString& group, const QString& key, const QString& value)
{
    boost::shared_ptr<ISettingEntry> entry = GetSettingEntry(group, ScopeUser);
    return entry && entry->SetString(key, value);
}

QString GetUserSettingString(const QString& group, const QString& key, const QString& defaultValue)
{
    boost::shared_ptr<ISettingEntry> entry = GetSettingEntry(group, ScopeUser);
    return entry ? entry->GetString(key, defaultValue) : defaultValue;
}

} // namespace Core
