#pragma once

#include <QString>
#include <QStringList>

namespace Core {

// The size presets, smallest first: "size300", "size400", "size500", "size900", "size1500".
const QStringList& ThemePresets();
// The index of a preset name in ThemePresets(), -1 for any other name.
int ThemePresetIndex(const QString& name);
// The preset that fits a screen of that size (either orientation).
QString ThemePresetForScreen(int width, int height);

// Sets ISettings::theme_normal_prefix and ISettings::theme_small_prefix.
void SetThemePrefixes(const QString& normal, const QString& small);

// ":/shared"; ":/shared/" + the theme prefix; ":/localized/" + the interface language ("en"
// when none) + "/" + the theme prefix.
QString SharedRoot();
QString SharedThemeRoot();
QString LocalizedThemeRoot();
// A theme path made relative to the shared or the localized theme folder (without the
// leading ":"); other paths come back unchanged.
QString RelativeThemePath(const QString& path);

// Chooses the theme prefixes at start-up from the requested preset and the screen size, before
// any theme tree is built. GUI thread. Without the small-theme switch the theme prefix ends as
// the normal prefix. Records how the theme was chosen in ISettings::theme_choice_type.
void SelectTheme(const QString& requested, int screenWidth, int screenHeight,
                 bool allowSmallThemes);

} // namespace Core

// SelectTheme over the default screen's geometry, with small themes as this build allows.
void SelectTheme(const QString& requested);
