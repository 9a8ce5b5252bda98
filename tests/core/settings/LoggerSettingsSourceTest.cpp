#include "core/settings/LoggerSettingsSource.h"
#include "core/settings/StaticEntry.h"
#include "tests/support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class LoggerSettingsSourceTest : public ::testing::Test
{
protected:
    void SetUp() override { Core::ResetSharedQSettings(); }
    void TearDown() override { Core::ResetSharedQSettings(); }

    // The settings file in the default home directory, which makes it the settings file.
    void WriteSettings(const QByteArray& ini) { home_.Write(QStringLiteral("MyDocs/tuvoMobile/settings.ini"), ini); }
    void WriteAdditional(const QByteArray& ini) { home_.Write(QStringLiteral("MyDocs/tuvoMobile/Additional.conf"), ini); }
    QString DefaultHome() const { return QDir::toNativeSeparators(home_.File(QStringLiteral("MyDocs/tuvoMobile"))); }

    TestSupport::TempHome home_;
};

TEST_F(LoggerSettingsSourceTest, DefaultsWithoutSettings)
{
    const System::LoggerSettings settings = Core::ReadLoggerSettings();
    EXPECT_EQ(settings.home_dir, DefaultHome());
    EXPECT_EQ(settings.file, DefaultHome() + QStringLiteral("/tuvoMobile.log"));
    EXPECT_EQ(settings.level, 1);
    EXPECT_EQ(settings.quantity, 3);
    EXPECT_EQ(settings.size, 51200);
    EXPECT_FALSE(settings.restart);
    EXPECT_TRUE(settings.subsystems.empty());
}

TEST_F(LoggerSettingsSourceTest, ReadsTheLoggerGroupOfTheSettingsFile)
{
    WriteSettings("[Core]\nHomeDir=/data/home\n"
                  "[Logger]\nFile=/tmp/x.log\nLevel=3\nQuantity=5\nSize=1000\nRestart=true\n"
                  "[Logger/Subsystems]\nDirectory=true\nSearch=false\n");
    const System::LoggerSettings settings = Core::ReadLoggerSettings();
    EXPECT_EQ(settings.home_dir, QStringLiteral("/data/home"));
    EXPECT_EQ(settings.file, QStringLiteral("/tmp/x.log"));
    EXPECT_EQ(settings.level, 3);
    EXPECT_EQ(settings.quantity, 5);
    EXPECT_EQ(settings.size, 1000);
    EXPECT_TRUE(settings.restart);
    const std::vector<std::pair<QString, bool>> rules = {{"Directory", true}, {"Search", false}};
    EXPECT_EQ(settings.subsystems, rules);
}

TEST_F(LoggerSettingsSourceTest, AdditionalConfReplacesTheLoggerGroupButNotTheHome)
{
    WriteSettings("[Core]\nHomeDir=/data/home\n[Logger]\nLevel=3\nQuantity=5\n[Logger/Subsystems]\nSearch=false\n");
    WriteAdditional("[Core]\nHomeDir=/elsewhere\n[Logger]\nLevel=4\n[Logger/Subsystems]\nAll=true\n");
    const System::LoggerSettings settings = Core::ReadLoggerSettings();
    EXPECT_EQ(settings.home_dir, QStringLiteral("/data/home"));
    EXPECT_EQ(settings.file, QStringLiteral("/data/home/tuvoMobile.log"));
    EXPECT_EQ(settings.level, 4);
    EXPECT_EQ(settings.quantity, 3);   // not taken from the settings file
    const std::vector<std::pair<QString, bool>> rules = {{"All", true}};
    EXPECT_EQ(settings.subsystems, rules);
}

} // namespace
