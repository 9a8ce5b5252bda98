#include "core/settings/Settings.h"

#include "core/common/ICartoData.h"
#include "core/common/IDataFile.h"
#include "core/settings/LanguageHooks.h"
#include "core/resources/ResolvePath.h"
#include "core/settings/StaticEntry.h"
#include "core/settings/Theme.h"
#include "core/settings/ThemeIniEntry.h"
#include "system/registry/Resolve.h"

#include <QTemporaryFile>
#include <QTextCodec>

namespace Core {

namespace {

boost::shared_ptr<ConfigFile> ResourceConfigFile(const QString& path, bool presetFile)
{
    return boost::make_shared<ConfigFile>(Resources::ResolvePath(path), presetFile);
}

template <class I>
boost::shared_ptr<I> FirstComponent()
{
    const auto found = ResolveList<I>(std::string(), 1);
    return found.empty() ? boost::shared_ptr<I>() : found.front();
}

} // namespace

boost::shared_ptr<ISettingEntry> Settings::TreeEntry(const boost::shared_ptr<Theme>& tree, const QString& group)
{
    if (!tree)
        return {};
    return boost::make_shared<ThemeIniEntry>(tree, group);
}

void Settings::LoadTheme()
{
    QList<boost::shared_ptr<ConfigFile>> files;
    files << ResourceConfigFile(SharedRoot() + QStringLiteral("/ThemeBase.conf"), false)
          << ResourceConfigFile(SharedThemeRoot() + QStringLiteral("/VortMobile/Theme.conf"), true)
          << extra_theme_files;
    auto tree = boost::make_shared<Theme>(confFormat, QTextCodec::codecForName("UTF-8"), files);
    Theme::instance_ = tree;
    {
        QMutexLocker lock(&mutex_);
        theme = tree;
    }
    LoadKeyboardConf();
}

void Settings::LoadKeyboardConf()
{
    {
        QMutexLocker lock(&mutex_);
        cityDataLoaded = false;
    }
    QList<boost::shared_ptr<ConfigFile>> files;
    for (const QString& language : HookedAvailableLanguages())
        files << ResourceConfigFile(QStringLiteral(":/localized/") + language + QLatin1Char('/') + theme_prefix
                                        + QStringLiteral("/Keyboard/Keyboard.conf"),
                                    false);
    files << extra_keyboard_files;
    auto tree = boost::make_shared<Theme>(confFormat, SettingsCodec(), files);
    QMutexLocker lock(&mutex_);
    keyboard = tree;
}

boost::shared_ptr<ISettingEntry> Settings::CityDataEntry(const QString& group)
{
    // The tree belongs to one city: another city opened since it was read means reading anew.
    const QString city = OpenCityName();
    bool load = false;
    {
        QMutexLocker lock(&mutex_);
        load = !cityDataLoaded || city != cityDataName_;
    }
    if (load)
        LoadCityDataSettings(city);
    boost::shared_ptr<Theme> tree;
    {
        QMutexLocker lock(&mutex_);
        tree = cityData;
    }
    return TreeEntry(tree, group);
}

void Settings::LoadCityDataSettings(const QString& city)
{
    const auto carto = FirstComponent<Cartography::ICartoData>();
    if (!carto)
        return;
    const auto dataFile = FirstComponent<IDataFile>();
    const auto mapped = dataFile ? dataFile->GetMemoryMappedDataFile() : boost::shared_ptr<IMemoryMappedDataFile>();
    if (!mapped || !mapped->GetDataFile()) {
        QMutexLocker lock(&mutex_);
        cityData.reset();
        return;
    }
    std::vector<char> buffer;
    boost::shared_ptr<Theme> tree;
    bool keep = false;
    if (carto->ReadStyleFile("settings.ini", buffer)) {
        QTemporaryFile file(TempDir() + QLatin1Char('/'));
        if (file.open()) {
            file.write(buffer.data(), static_cast<qint64>(buffer.size()));
            file.flush();
            QList<boost::shared_ptr<ConfigFile>> files;
            files << boost::make_shared<ConfigFile>(file.fileName(), false);
            tree = boost::make_shared<Theme>(QSettings::IniFormat, QTextCodec::codecForName("UTF-8"), files);
        } else {
            keep = true;
        }
    }
    QMutexLocker lock(&mutex_);
    // A tree that could not be staged keeps the one read before, but only for the same city.
    if (!keep || city != cityDataName_)
        cityData = tree;
    cityDataLoaded = true;
    cityDataName_ = city;
}

} // namespace Core
