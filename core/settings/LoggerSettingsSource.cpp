#include "core/settings/LoggerSettingsSource.h"

#include "core/settings/Directories.h"
#include "core/settings/StaticEntry.h"
#include "system/build/BuildInfo.h"

#include <cstdio>
#include <exception>

namespace Core {

namespace {

constexpr int kScopeUser = 1;

QString ReadHomeDir()
{
    QString home;
    if (const ISettingEntryPtr entry = StaticEntry(QString(), kScopeUser)) {
        entry->BeginGroup(QStringLiteral("Core"));
        home = entry->GetString(QStringLiteral("HomeDir"));
        entry->EndGroup();
    }
    return home.isEmpty() ? MakeDefaultHomeDir() : home;
}

// "Additional.conf" when it exists and opens, else the settings file.
ISettingEntryPtr LoggerSettingsEntry()
{
    const QString additional = AdditionalConfPath();
    if (!additional.isEmpty()) {
        if (ISettingEntryPtr entry = MakeFileSettingEntry(additional, QString()))
            return entry;
    }
    return StaticEntry(QString(), kScopeUser);
}

void ReadLoggerGroup(ISettingEntry& entry, System::LoggerSettings& settings)
{
    const System::LoggerSettings defaults;
    entry.BeginGroup(QStringLiteral("Logger"));
    settings.file = entry.GetString(QStringLiteral("File"), settings.file);
    settings.level = entry.GetInt(QStringLiteral("Level"), defaults.level);
    settings.quantity = entry.GetInt(QStringLiteral("Quantity"), defaults.quantity);
    settings.size = entry.GetInt(QStringLiteral("Size"), defaults.size);
    settings.restart = entry.GetBool(QStringLiteral("Restart"), defaults.restart);
    entry.BeginGroup(QStringLiteral("Subsystems"));
    for (const QString& key : entry.AllKeys())
        settings.subsystems.emplace_back(key, entry.GetBool(key, true));
    entry.EndGroup();
    entry.EndGroup();
}

bool InstallLoggerHooks()
{
    System::Logger::SetSettingsSource(&ReadLoggerSettings);
    System::Logger::SetTestabilityProbe(&IsTestability);
    return true;
}

const bool g_loggerHooksInstalled = InstallLoggerHooks();

} // namespace

System::LoggerSettings ReadLoggerSettings()
{
    System::LoggerSettings settings;
    try {
        settings.home_dir = ReadHomeDir();
        settings.file = settings.home_dir + QLatin1Char('/') + QLatin1String(BuildInfo::ApplicationName())
            + QStringLiteral(".log");
        if (const ISettingEntryPtr entry = LoggerSettingsEntry())
            ReadLoggerGroup(*entry, settings);
    } catch (const std::exception& e) {
        // The logger is not there yet to take the failure; it starts with what was read.
        std::fprintf(stderr, "Logger settings could not be read: %s\n", e.what());
    }
    return settings;
}

} // namespace Core
