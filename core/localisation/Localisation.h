#pragma once

#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>

class QTranslator;

// Interface language: which translation is loaded, the locale numbers are written in, and the
// language settings "USER_LANGUAGE" and "APPLICATION_LANGUAGE" (top level of settings scope 1).
// Loading and unloading run on the GUI thread; the language getters and setters are thread-safe.
namespace Core {

// The process-wide locale of locale-formatted numbers; the system locale until a translation
// is loaded, then the locale that translation names ("ru_RU" while none names one).
QLocale& GetLocale();

// The first two letters of the system locale's name; "en" when the name is shorter.
QString GetSystemLanguage();

// The upper-cased country part of the system locale's name ("ru_RU" gives "RU"); a null text
// unless the name is exactly a language and a two-letter country.
QString GetSystemCountry();

// The stored user choice; empty when none was made. Read once, then cached.
QString GetUserLanguage();
void SetUserLanguage(const QString& code);

// The language of the last translation loaded; "en" when none was stored. Read once, then cached.
QString GetApplicationLanguage();
// Stores the code; an empty code changes nothing.
void SetApplicationLanguage(const QString& code);

// The code of `codes` to show texts in: the application language, else the user language, else
// the system language, else "en", else the empty code (also for an empty set), else any code.
QString ChooseLanguage(const QSet<QString>& codes);

// Sets GetLocale() to the locale named by the loaded translation (context "Locale", "ru_RU").
void UpdateApplicationLocale();

// Loads ":/VortMobile/Localization/<code>.qm" into the translator and installs it; true when the
// file exists and is a translation (a damaged file is neither loaded nor installed). With `save`,
// the code becomes the application language.
bool TryLoadTranslation(const QString& code, QTranslator* translator, bool save);
// Tries the chosen, then the system language (`direct` true on success), then "ru" for the
// languages that fall back to it, then the default; true when any was installed.
bool LoadTranslationWithFallback(const QString& chosen, const QString& system, const QString& fallbackDefault,
                                 QTranslator* translator, bool save, bool* direct);

// Installs the translation of the interface language; true when the user's or the system's
// language was installed, false when only a fallback or none was.
bool LoadTranslation();
// Removes the installed translation; texts show their source (English) until the next load.
void UnloadTranslation();
// Unloads, loads the translation of the (newly chosen) user language and announces the change
// through the language-change emitter, when one is registered, so every UI string and widget
// translates afresh. GUI thread only.
void ReloadTranslation();

// The text with its first character in upper case; empty stays empty.
QString CapitalizeFirst(const QString& text);

// Codes of the keyboard layouts of the interface languages, in order, without repeats: the open
// city's area languages (its country language when it names none) and data language, the
// application language, "en", then "numbers" (the layout of numbers) last.
QStringList AvailableLanguages();

// Tests only: forgets the cached language settings.
void ResetLanguageCaches();

} // namespace Core
