#pragma once

#include "core/settings/ISettingEntry.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <boost/shared_ptr.hpp>

namespace Core {

class ConfigFile;

// Settings scopes passed with a group. Any other number is served like ScopeUser.
enum SettingScope
{
    ScopeGlobal = 0,     // the settings file
    ScopeUser = 1,       // the settings file (same keys as ScopeGlobal)
    ScopeCity = 2,       // the settings file, below the open city data file's name
    ScopeTheme = 3,      // the current theme key tree (read-only)
    ScopeKeyboard = 4,   // the keyboard key tree (read-only)
    ScopeCityData = 5    // the open city's own "settings.ini" (read-only)
};

// The settings component's interface (component name "settings"): entries per group and
// scope, the home/city/temporary directories, identity and the theme trees. Called from the
// GUI thread and from background jobs; entry operations are serialised by the store.
class ISettings
{
public:
    virtual ~ISettings() = default;

    virtual QString HomeDir() = 0;
    virtual QString TempDir() = 0;
    virtual bool IsTempDirCustomizable() = 0;
    virtual QString CityDir() = 0;
    virtual QString DefaultCityDir() = 0;
    virtual QString DefaultHomeDir() = 0;
    // "u" followed by at least 8 hex digits; stored on first use.
    virtual QString UserId() = 0;
    // Four groups of four digits joined by "-"; the same for the whole process.
    virtual QString DeviceCode() = 0;
    virtual bool HasDeviceId() = 0;
    virtual void SetHomeDir(const QString& path) = 0;
    virtual void SetTempDir(const QString& path) = 0;
    virtual void SetCityDir(const QString& path) = 0;
    // Bytes available to unprivileged users; 0 on failure or a read-only file system.
    virtual quint64 FreeSpace(const QString& path) = 0;
    // An entry for the group in the scope; empty when the scope has nothing to serve.
    virtual boost::shared_ptr<ISettingEntry> GetEntry(const QString& group, int scope) = 0;
    virtual void LoadTheme() = 0;
    virtual void LoadKeyboardConf() = 0;

    // Theme prefixes: the preset in use, the normal preset and the smaller alternative.
    static QString theme_prefix;
    static QString theme_normal_prefix;
    static QString theme_small_prefix;
    // How the theme in use was chosen: 1 for the preset of the screen size or the forced normal
    // preset, 3 for the preset named by the "theme" setting; 0 until the theme is selected.
    static int theme_choice_type;

    // The prefixes above; the pointers stay valid for the whole process. GUI thread.
    static const QString* ThemePrefix() { return &theme_prefix; }
    static const QString* ThemeSmallPrefix() { return &theme_small_prefix; }
    static const QString* ThemeNormalPrefix() { return &theme_normal_prefix; }
    static int ThemeChoiceType() { return theme_choice_type; }
    // Whether the user may use a theme other than the normal preset; false in this build.
    static bool IsThemeChoiceAllowed();
    // Files read after the built-in theme and keyboard files; empty in this build.
    static QList<boost::shared_ptr<ConfigFile>> extra_theme_files;
    static QList<boost::shared_ptr<ConfigFile>> extra_keyboard_files;
};

// The entry for a group and scope from the settings component; empty without the component.
boost::shared_ptr<ISettingEntry> GetSettingEntry(const QString& group, int scope);

// SetString on the scope-1 entry of the group; false without the component.
bool SetUserSettingString(const QString& group, const QString& key, const QString& value);

// The scope-1 value of the key, or the default when the component or the key is missing.
QString GetUserSettingString(const QString& group, const QString& key, const QString& defaultValue);

} // namespace Core
