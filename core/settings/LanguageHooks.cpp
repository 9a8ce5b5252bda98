#include "core/settings/LanguageHooks.h"

#include <atomic>

namespace Core {

namespace {
std::atomic<QString (*)()> g_application_language{nullptr};     // atomic
std::atomic<QStringList (*)()> g_available_languages{nullptr};  // atomic
} // namespace

void SetLanguageHooks(const LanguageHooks& hooks)
{
    g_application_language = hooks.application_language;
    g_available_languages = hooks.available_languages;
}

QString HookedApplicationLanguage()
{
    const auto hook = g_application_language.load();
    return hook ? hook() : QString();
}

QStringList HookedAvailableLanguages()
{
    const auto hook = g_available_languages.load();
    return hook ? hook() : QStringList();
}

} // namespace Core
