// Gives the font manager (system layer) its view of the theme: the theme-scope entry of a
// style name, installed when the core library loads.
#include "core/settings/ISettings.h"
#include "ui/system/FontManager.h"

namespace Core {

namespace {

System::FontManager::StyleReader ThemeStyle(const QString& styleName)
{
    const boost::shared_ptr<ISettingEntry> entry = GetSettingEntry(styleName, ScopeTheme);
    if (!entry)
        return {};
    return [entry](const QString& key, const QVariant& defaultValue) { return entry->Value(key, defaultValue); };
}

const bool g_installed = (System::FontManager::SetStyleSource(&ThemeStyle), true);

} // namespace

} // namespace Core
