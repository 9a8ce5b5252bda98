#include "core/settings/ThemePresets.h"

#include "core/settings/ISettings.h"
#include "core/settings/LanguageHooks.h"
#include "core/settings/Settings.h"
#include "system/build/AppConstants.h"
#include "system/logging/Logger.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Core {

const QStringList& ThemePresets()
{
    static const QStringList presets = {QStringLiteral("size300"), QStringLiteral("size400"),
                                        QStringLiteral("size500"), QStringLiteral("size900"),
                                        QStringLiteral("size1500")};
    return presets;
}

int ThemePresetIndex(const QString& name)
{
    return ThemePresets().indexOf(name);
}

QString ThemePresetForScreen(int width, int height)
{
    const int larger = std::max(width, height);
    const int smaller = std::min(width, height);
    const int count = ThemePresets().size();
    int index = 0;
    if (count >= 5 && larger >= 1500 && smaller > 900)
        index = 4;
    else if (larger >= 900 && smaller > 500)
        index = 3;
    else if (larger >= 500 && smaller > 400)
        index = 2;
    else if (larger >= 400 && smaller > 300)
        index = 1;
    index = std::max(0, std::min(index, count - 1));
    return ThemePresets().at(index);
}

void SetThemePrefixes(const QString& normal, const QString& small)
{
    ISettings::theme_normal_prefix = normal;
    ISettings::theme_small_prefix = small;
}

QString SharedRoot()
{
    return QStringLiteral(":/shared");
}

QString SharedThemeRoot()
{
    return QStringLiteral(":/shared/") + ISettings::theme_prefix;
}

QString LocalizedThemeRoot()
{
    QString language = HookedApplicationLanguage();
    if (language.isEmpty())
        language = QString::fromLatin1(AppConstants::GetDefaultLanguage());
    return QStringLiteral(":/localized/") + language + QLatin1Char('/') + ISettings::theme_prefix;
}

QString RelativeThemePath(const QString& path)
{
    for (const QString& root : {SharedThemeRoot().mid(1), LocalizedThemeRoot().mid(1)}) {
        if (path.startsWith(root))
            return path.mid(root.size() + 1);
    }
    return path;
}

void SelectTheme(const QString& requested, int screenWidth, int screenHeight, bool allowSmallThemes)
{
    QString wanted = requested;
    if (ThemePresetIndex(wanted) < 0) {
        if (!wanted.isEmpty())
            QZ_LOG(2, "SelectTheme",
                   QStringLiteral("SelectTheme: could not find custom theme \"%1\"").arg(wanted));
        wanted.clear();
    }
    const QString forScreen = ThemePresetForScreen(screenWidth, screenHeight);
    if (ThemePresetIndex(ISettings::theme_normal_prefix) < 0)
        ISettings::theme_normal_prefix = forScreen;
    ISettings::theme_prefix = wanted.isEmpty() ? forScreen : wanted;

    const int normal = ThemePresetIndex(ISettings::theme_normal_prefix);
    const int current = ThemePresetIndex(ISettings::theme_prefix);
    if (current < normal) {
        if (ISettings::theme_small_prefix.isEmpty())
            ISettings::theme_small_prefix = ISettings::theme_prefix;
    } else {
        ISettings::theme_normal_prefix = ISettings::theme_prefix;
        const int smaller = std::max(0, normal - 1);
        const int small = ThemePresetIndex(ISettings::theme_small_prefix);
        if (ISettings::theme_small_prefix.isEmpty() || small > smaller)
            ISettings::theme_small_prefix = ThemePresets().at(smaller);
    }
    if (!allowSmallThemes)
        ISettings::theme_prefix = ISettings::theme_normal_prefix;
    ISettings::theme_choice_type = allowSmallThemes && !wanted.isEmpty() ? 3 : 1;
}

} // namespace Core

void SelectTheme(const QString& requested)
{
    int width = 0;
    int height = 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect geometry = screen->geometry();
        width = geometry.width();
        height = geometry.height();
    }
    Core::SelectTheme(requested, width, height, Core::Settings::EmptyValue());
}
