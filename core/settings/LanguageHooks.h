#pragma once

#include <QString>
#include <QStringList>

namespace Core {

// What settings and themes ask of localisation, which sits above them and installs these hooks
// when the core library loads. A missing hook answers: no application language, no languages.
// Installed once before any use; read from any thread.
struct LanguageHooks
{
    QString (*application_language)() = nullptr;   // the chosen interface language's code
    QStringList (*available_languages)() = nullptr; // the keyboard's input languages
};

void SetLanguageHooks(const LanguageHooks& hooks);
QString HookedApplicationLanguage();
QStringList HookedAvailableLanguages();

} // namespace Core
