#include "system/Logger.h"

#include <cstdio>

namespace System {

QRecursiveMutex g_LoggerMutex;

namespace {
Logger::SettingsSource g_settings_source = nullptr;
Logger::TestabilityProbe g_testability_probe = nullptr;
} // namespace

Logger& Logger::Instance()
{
    static Logger logger(g_settings_source ? g_settings_source() : LoggerSettings());
    return logger;
}

void Logger::SetSettingsSource(SettingsSource source) { g_settings_source = source; }
void Logger::SetTestabilityProbe(TestabilityProbe probe) { g_testability_probe = probe; }

Logger::Logger(const LoggerSettings& settings)
    : configured_level_(settings.level)
    , quantity_(settings.quantity)
    , size_(settings.size)
    , restart_(settings.restart)
    , home_dir_(settings.home_dir)
    , file_name_(settings.file)
{
}

Logger::~Logger() = default;

bool Logger::Passes(int level, const QString& category)
{
    if (level < 0) {
        if (!g_testability_probe || !g_testability_probe())
            return false;
    } else if (level > effective_level_) {
        return false;
    }
    return IsEnabled(category);
}

void Logger::Write(int level, const QString& category, const QString& message)
{
    const QString echo = LevelWord(level) + QLatin1Char(' ') + message;
    std::fprintf(stderr, "LOG (%s): %s", category.toLocal8Bit().constData(), echo.toLocal8Bit().constData());
    if (!echo.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

bool Logger::IsEnabled(const QString&) const { return true; }
void Logger::WriteRaw(const char*) {}
void Logger::WriteRaw(const QString&) {}
void Logger::ApplyConfiguredLevel() { effective_level_ = configured_level_; }
void Logger::InsertRule(const QString&, bool) {}
void Logger::Rotate() {}
void Logger::OpenFile() {}

QString Logger::LevelWord(int level)
{
    switch (level) {
    case -1: return QStringLiteral("<TESTING>");
    case 0: return QStringLiteral("<FATAL>");
    case 1: return QStringLiteral("<ERROR>");
    case 2: return QStringLiteral("<WARNING>");
    case 3: return QStringLiteral("<INFO>");
    case 4: return QStringLiteral("<DEBUG>");
    default: return QStringLiteral("<UNKNOWN>");
    }
}

} // namespace System
