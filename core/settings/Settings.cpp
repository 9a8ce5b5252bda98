#include "core/settings/Settings.h"

#include "core/settings/ConfFormat.h"
#include "core/common/IDataFile.h"
#include "core/settings/SettingEntry.h"
#include "core/settings/StaticEntry.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

namespace Core {

Settings::Settings()
    : System::QZComponentBase("settings")
    , confFormat(ConfSettingsFormat())
{
}

Settings::~Settings() = default;

void Settings::Initialize()
{
}

void Settings::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ISettings>(this);
    LoadTheme();
}

bool Settings::EmptyValue()
{
    return false;
}

boost::shared_ptr<ISettingEntry> Settings::GetEntry(const QString& group, int scope)
{
    switch (scope) {
    case ScopeTheme:
    case ScopeKeyboard: {
        boost::shared_ptr<Theme> tree;
        {
            QMutexLocker lock(&mutex_);
            tree = scope == ScopeTheme ? theme : keyboard;
        }
        return TreeEntry(tree, group);
    }
    case ScopeCityData:
        return CityDataEntry(group);
    default:
        break;
    }

    boost::shared_ptr<QSettings> shared;
    {
        QMutexLocker lock(&mutex_);
        if (!settings)
            settings = SharedQSettings();
        shared = settings;
    }
    QString entryGroup = group;
    if (scope == ScopeCity) {
        const QString city = OpenCityName();
        if (city.isEmpty())
            return {};
        entryGroup = group.isEmpty() ? city : city + QLatin1Char('/') + group;
    }
    if (!entryGroup.isEmpty())
        entryGroup += QLatin1Char('/');
    return boost::make_shared<SettingEntry>(shared, entryGroup);
}

QString Settings::OpenCityName()
{
    const auto files = ResolveList<IDataFile>(std::string(), 1);
    return files.empty() ? QString() : files.front()->GetDataFileName();
}

} // namespace Core
