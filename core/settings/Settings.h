#pragma once

#include "core/settings/ISettings.h"
#include "system/registry/QZComponentBase.h"

#include <QRecursiveMutex>
#include <QSettings>
#include <QString>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

namespace Core {

class Theme;

// The settings component ("settings"): entries over the settings file (scopes 0-2) and over
// the theme, keyboard and city data key trees (scopes 3-5), plus the directories and the
// identity of ISettings. Registering it builds the theme and keyboard trees, so a lookup
// never returns it without them. Scope 5 serves the tree of the city open at the request: it is
// read at the first request while that city is open and read anew once another city is open.
// Any thread; the lazily filled fields are guarded by mutex_.
class Settings : public System::QZComponentBase, public ISettings
{
    Q_OBJECT

public:
    Settings();
    ~Settings() override;

    void Initialize() override;
    void Register() override;

    QString HomeDir() override;
    QString TempDir() override;
    bool IsTempDirCustomizable() override;
    QString CityDir() override;
    QString DefaultCityDir() override;
    QString DefaultHomeDir() override;
    QString UserId() override;
    QString DeviceCode() override;
    bool HasDeviceId() override;
    void SetHomeDir(const QString& path) override;
    void SetTempDir(const QString& path) override;
    void SetCityDir(const QString& path) override;
    quint64 FreeSpace(const QString& path) override;
    boost::shared_ptr<ISettingEntry> GetEntry(const QString& group, int scope) override;
    void LoadTheme() override;
    void LoadKeyboardConf() override;

    // Whether a theme smaller than the normal preset may be used; false in this build.
    static bool EmptyValue();

    QSettings::Format ConfFormat() const { return confFormat; }

private:
    // Reads the open city's "settings.ini" into the city data tree (see GetEntry, scope 5).
    void LoadCityDataSettings(const QString& city);
    boost::shared_ptr<ISettingEntry> CityDataEntry(const QString& group);
    // A read-only entry over a key tree; empty when there is no tree.
    static boost::shared_ptr<ISettingEntry> TreeEntry(const boost::shared_ptr<Theme>& tree, const QString& group);
    // The open city data file's name; null when no city is open or no data-file component exists.
    static QString OpenCityName();
    // The entry of group "Core" in scope 1.
    boost::shared_ptr<ISettingEntry> CoreEntry();

    QRecursiveMutex mutex_;                      // guards every field below
    boost::shared_ptr<Theme> theme;
    boost::shared_ptr<Theme> keyboard;
    boost::shared_ptr<Theme> cityData;
    bool cityDataLoaded = false;
    QString cityDataName_;                       // the city the city data tree was read for
    QSettings::Format confFormat = QSettings::InvalidFormat;
    boost::shared_ptr<QString> tempDir;
    boost::shared_ptr<QSettings> settings;
    boost::optional<bool> tempDirCustomizable;
};

} // namespace Core
