// The process logger; alone in its executable because it is built once per process.
#include "system/logging/Logger.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using System::Logger;

// A settings source that logs while the logger is being built, as the settings store does.
System::LoggerSettings LoggingSource()
{
    QZ_LOG(2, "Source", QStringLiteral("reading settings"));
    System::LoggerSettings settings;
    settings.level = 2;
    settings.subsystems = {{"All", true}, {"Quiet", false}};
    return settings;
}

TEST(LoggerInstance, BuiltOnceFromTheSourceWhichMayItselfLog)
{
    Logger::SetSettingsSource(&LoggingSource);
    ::testing::internal::CaptureStderr();
    Logger& logger = Logger::Instance();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "LOG (Source): <WARNING> reading settings\n");
    EXPECT_EQ(&logger, &Logger::Instance());
    EXPECT_EQ(logger.ConfiguredLevel(), 2);
    EXPECT_EQ(logger.Level(), 4);

    int formatted = 0;
    const auto text = [&formatted](const char* message) {
        ++formatted;
        return QString::fromLatin1(message);
    };
    ::testing::internal::CaptureStderr();
    QZ_LOG(4, "Loud", text("before the configured level applies"));
    {
        QMutexLocker lock(&System::g_LoggerMutex);
        logger.ApplyConfiguredLevel();
    }
    QZ_LOG(3, "Loud", text("suppressed by level"));
    QZ_LOG(1, "Quiet", text("suppressed by category"));
    QZ_LOG(2, "Loud", QStringLiteral("%1 %2").arg(QStringLiteral("written")).arg(2));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "LOG (Loud): <DEBUG> before the configured level applies\nLOG (Loud): <WARNING> written 2\n");
    EXPECT_EQ(formatted, 1);
}

} // namespace
