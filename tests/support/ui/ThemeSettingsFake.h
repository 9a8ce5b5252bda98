#pragma once

#include "core/settings/ConfFormat.h"
#include "core/settings/ConfigFile.h"
#include "core/settings/ISettings.h"
#include "core/settings/Theme.h"
#include "core/settings/ThemeIniEntry.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

#include <QTextCodec>

#include <boost/make_shared.hpp>

namespace TestSupport {

// A settings component whose theme scope reads one conf file (written by the test, e.g. under a
// TempHome); every other scope and operation answers nothing.
class ThemeSettingsFake : public System::QZComponentBase, public Core::ISettings
{
public:
    explicit ThemeSettingsFake(const QString& themeFile)
        : QZComponentBase("settings"),
          theme_(boost::make_shared<Core::Theme>(
              Core::ConfSettingsFormat(), QTextCodec::codecForName("UTF-8"),
              QList<boost::shared_ptr<Core::ConfigFile>>{boost::make_shared<Core::ConfigFile>(themeFile, false)}))
    {
    }
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::ISettings>(this);
    }
    boost::shared_ptr<Core::ISettingEntry> GetEntry(const QString& group, int scope) override
    {
        if (scope != Core::ScopeTheme)
            return {};
        return boost::make_shared<Core::ThemeIniEntry>(theme_, group);
    }

    QString HomeDir() override { return {}; }
    QString TempDir() override { return {}; }
    bool IsTempDirCustomizable() override { return false; }
    QString CityDir() override { return {}; }
    QString DefaultCityDir() override { return {}; }
    QString DefaultHomeDir() override { return {}; }
    QString UserId() override { return {}; }
    QString DeviceCode() override { return {}; }
    bool HasDeviceId() override { return false; }
    void SetHomeDir(const QString&) override {}
    void SetTempDir(const QString&) override {}
    void SetCityDir(const QString&) override {}
    quint64 FreeSpace(const QString&) override { return 0; }
    void LoadTheme() override {}
    void LoadKeyboardConf() override {}

private:
    boost::shared_ptr<Core::Theme> theme_;
};

} // namespace TestSupport
