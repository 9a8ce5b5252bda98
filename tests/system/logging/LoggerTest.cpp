#include "system/logging/Logger.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using System::Logger;
using System::LoggerSettings;

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// A log directory of its own for each test.
class LoggerFileTest : public ::testing::Test
{
protected:
    LoggerSettings Settings() const
    {
        LoggerSettings settings;
        settings.home_dir = dir_.path();
        return settings;
    }
    QString LogPath() const { return dir_.filePath(QStringLiteral("tuvoMobile.log")); }
    QString Numbered(int n) const { return LogPath() + QLatin1Char('.') + QString::number(n); }
    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir_;
};

TEST(LoggerLevelWord, EveryLevelHasItsWord)
{
    const struct { int level; const char* word; } cases[] = {
        {-1, "<TESTING>"}, {0, "<FATAL>"}, {1, "<ERROR>"}, {2, "<WARNING>"},
        {3, "<INFO>"},     {4, "<DEBUG>"}, {5, "<UNKNOWN>"}, {-7, "<UNKNOWN>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Logger::LevelWord(c.level), QString::fromLatin1(c.word)) << c.level;
}

struct FilterCase
{
    const char* name;
    std::vector<std::pair<QString, bool>> rules;
    std::vector<std::pair<QString, bool>> expected;   // category, passes
};

TEST(LoggerSubsystemFilter, RulesDecideWhichCategoriesPass)
{
    const FilterCase cases[] = {
        {"no rules", {}, {{"Directory", true}, {"Search::Engine", true}, {"", true}}},
        {"one category on",
         {{"Directory", true}},
         {{"Directory", true}, {"Directory::Loader", true}, {"Search", false}, {"", true}}},
        {"All on, one off",
         {{"All", true}, {"Search", false}},
         {{"Directory", true}, {"Search", false}, {"Search::Engine", false}, {"SearchX", true}}},
        {"parent on, child off",
         {{"A", true}, {"A::B", false}},
         {{"A", true}, {"A::C", true}, {"A::B", false}, {"A::B::C", false}}},
        {"parent off absorbs a later child rule",
         {{"A", false}, {"A::B", true}},
         {{"A::B", false}, {"A", false}, {"B", false}}},
        {"parent off drops an earlier child rule",
         {{"A::B", true}, {"A", false}},
         {{"A::B", false}, {"A", false}}},
        {"only a child on: the parent inherits",
         {{"A::B", true}},
         {{"A::B", true}, {"A::B::C", true}, {"A", false}, {"A::C", false}}},
        {"All off is an ordinary category",
         {{"All", false}},
         {{"All", false}, {"Directory", false}}},
        {"white space around names and separators",
         {{" A :: B ", true}},
         {{"A::B", true}, {" A::B ", true}, {"A :: B", true}}},
        {"off then on for the same key stays off",
         {{"A", false}, {"A", true}},
         {{"A", false}}},
    };
    for (const auto& c : cases) {
        LoggerSettings settings;
        settings.subsystems = c.rules;
        const Logger logger(settings);
        for (const auto& e : c.expected)
            EXPECT_EQ(logger.IsEnabled(e.first), e.second) << c.name << ": '" << e.first.toStdString() << "'";
    }
}

TEST(LoggerLevels, OutOfRangeLevelsBecomeOneAndApplyOnlyWhenAsked)
{
    const struct { int configured; int expected; } cases[] = {
        {0, 0}, {2, 2}, {4, 4}, {7, 1}, {-1, 1}, {5, 1},
    };
    for (const auto& c : cases) {
        LoggerSettings settings;
        settings.level = c.configured;
        Logger logger(settings);
        EXPECT_EQ(logger.Level(), 4) << c.configured;
        EXPECT_EQ(logger.ConfiguredLevel(), c.expected) << c.configured;
        logger.ApplyConfiguredLevel();
        EXPECT_EQ(logger.Level(), c.expected) << c.configured;
    }
}

bool g_testability = false;
bool Testability() { return g_testability; }

TEST(LoggerLevels, PassesTestsLevelThenCategory)
{
    LoggerSettings settings;
    settings.level = 2;
    settings.subsystems = {{"Directory", true}};
    Logger logger(settings);
    EXPECT_TRUE(logger.Passes(4, QStringLiteral("Directory")));   // before the configured level applies
    logger.ApplyConfiguredLevel();
    EXPECT_TRUE(logger.Passes(2, QStringLiteral("Directory")));
    EXPECT_FALSE(logger.Passes(3, QStringLiteral("Directory")));
    EXPECT_FALSE(logger.Passes(0, QStringLiteral("Search")));

    Logger::SetTestabilityProbe(nullptr);
    EXPECT_FALSE(logger.Passes(-1, QStringLiteral("Directory")));
    Logger::SetTestabilityProbe(&Testability);
    g_testability = false;
    EXPECT_FALSE(logger.Passes(-1, QStringLiteral("Directory")));
    g_testability = true;
    EXPECT_TRUE(logger.Passes(-1, QStringLiteral("Directory")));
    EXPECT_FALSE(logger.Passes(-1, QStringLiteral("Search")));
    Logger::SetTestabilityProbe(nullptr);
}

TEST(LoggerStandardError, EchoEndsWithExactlyOneNewline)
{
    Logger logger{LoggerSettings()};   // no home: standard error only
    ASSERT_FALSE(logger.HasFile());
    const struct { const char* message; const char* echo; } cases[] = {
        {"plain", "LOG (Cat): <ERROR> plain\n"},
        {"ends with newline\n", "LOG (Cat): <ERROR> ends with newline\n"},
        {"", "LOG (Cat): <ERROR> \n"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        logger.Write(1, QStringLiteral("Cat"), QString::fromLatin1(c.message));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(c.echo));
    }
}

TEST_F(LoggerFileTest, WritesTimedLineWithLevelAndCategory)
{
    {
        Logger logger(Settings());
        EXPECT_EQ(logger.FileName(), LogPath());
        EXPECT_EQ(logger.HomeDir(), dir_.path());
        ::testing::internal::CaptureStderr();
        logger.Write(1, QStringLiteral("run"), QStringLiteral("JobImplQt::run exception: boom"));
        logger.Write(7, QStringLiteral("x"), QString::fromUtf8("\xd0\xa2\xd0\xb5\xd1\x81\xd1\x82"));
        ::testing::internal::GetCapturedStderr();
    }
    const QString content = QString::fromUtf8(ReadFile(LogPath()));
    const QRegularExpression line(QStringLiteral(
        "^\\[\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] <ERROR>\\{run\\} JobImplQt::run exception: boom\\n"
        "\\[[^\\]]+\\] <UNKNOWN>\\{x\\} \\x{0422}\\x{0435}\\x{0441}\\x{0442}\\n$"));
    EXPECT_TRUE(line.match(content).hasMatch()) << content.toStdString();
}

TEST_F(LoggerFileTest, FileFollowsTheLocaleCodecSetAfterConstruction)
{
    QTextCodec* const saved = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    {
        Logger logger(Settings());
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        ::testing::internal::CaptureStderr();
        logger.Write(2, QStringLiteral("c"), QString::fromUtf8("\xd0\x96"));
        ::testing::internal::GetCapturedStderr();
    }
    QTextCodec::setCodecForLocale(saved);
    EXPECT_TRUE(ReadFile(LogPath()).endsWith("} \xd0\x96\n")) << ReadFile(LogPath()).toStdString();
}

TEST_F(LoggerFileTest, ConfiguredFileInMissingDirectoryGivesStandardErrorOnly)
{
    LoggerSettings settings = Settings();
    settings.file = dir_.filePath(QStringLiteral("missing/app.log"));
    Logger logger(settings);
    EXPECT_FALSE(logger.HasFile());
    ::testing::internal::CaptureStderr();
    logger.Write(0, QStringLiteral("Cat"), QStringLiteral("still shown"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "LOG (Cat): <FATAL> still shown\n");
    logger.WriteRaw("out of memory");
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("missing"))));
}

TEST_F(LoggerFileTest, WriteRawBypassesTheLineFormat)
{
    {
        Logger logger(Settings());
        logger.WriteRaw("out of memory");
        logger.WriteRaw(QStringLiteral("Abnormal program termination!"));
    }
    EXPECT_EQ(ReadFile(LogPath()), QByteArray("******** out of memory\n******** Abnormal program termination!\n"));
}

TEST_F(LoggerFileTest, StartRotatesWhenWithinThirtyBytesOfTheSize)
{
    const struct { int short_by; bool restart; bool rotated; } cases[] = {
        {29, false, true}, {30, false, false}, {1000, true, true}, {0, false, true},
    };
    for (const auto& c : cases) {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        const QByteArray old(51200 - c.short_by, 'x');
        WriteFile(LogPath(), old);
        LoggerSettings settings = Settings();
        settings.restart = c.restart;
        { Logger logger(settings); }
        EXPECT_EQ(QFileInfo::exists(Numbered(1)), c.rotated) << c.short_by;
        EXPECT_EQ(ReadFile(c.rotated ? Numbered(1) : LogPath()), old) << c.short_by;
        if (c.rotated)
            EXPECT_EQ(QFileInfo(LogPath()).size(), 0) << c.short_by;
    }
}

TEST_F(LoggerFileTest, StartDeletesNumberedFilesBeyondTheQuantity)
{
    for (const char* suffix : {".2", ".3", ".7", ".old", ".x.5", ".-1"})
        WriteFile(LogPath() + QLatin1String(suffix), "old");
    WriteFile(dir_.filePath(QStringLiteral("other.log.9")), "other");
    { Logger logger(Settings()); }
    EXPECT_EQ(Files(), QStringList({"other.log.9", "tuvoMobile.log", "tuvoMobile.log.-1", "tuvoMobile.log.2",
                                    "tuvoMobile.log.old", "tuvoMobile.log.x.5"}));
}

TEST_F(LoggerFileTest, RotationShiftsNumberedCopies)
{
    WriteFile(LogPath(), "current");
    WriteFile(Numbered(1), "one");
    WriteFile(Numbered(2), "two");
    LoggerSettings settings = Settings();
    settings.restart = true;
    { Logger logger(settings); }
    EXPECT_EQ(ReadFile(Numbered(1)), "current");
    EXPECT_EQ(ReadFile(Numbered(2)), "one");
    EXPECT_FALSE(QFileInfo::exists(Numbered(3)));
}

TEST_F(LoggerFileTest, QuantityOneKeepsNoNumberedCopy)
{
    WriteFile(LogPath(), "current");
    LoggerSettings settings = Settings();
    settings.quantity = 1;
    settings.restart = true;
    settings.size = 120;
    {
        Logger logger(settings);
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 5; ++i)
            logger.Write(1, QStringLiteral("c"), QString(40, QLatin1Char('a' + i)));
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(Files(), QStringList({"tuvoMobile.log"}));
    EXPECT_TRUE(ReadFile(LogPath()).contains(QByteArray(40, 'e')));
    EXPECT_FALSE(ReadFile(LogPath()).contains(QByteArray(40, 'a')));
}

TEST_F(LoggerFileTest, WritingRotatesBeforeALineWouldReachTheSize)
{
    LoggerSettings settings = Settings();
    settings.size = 198;
    const int line_length = 39 + 60;   // time stamp, level word and category, then the message
    {
        Logger logger(settings);
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 7; ++i)
            logger.Write(1, QStringLiteral("cat"), QString(60, QLatin1Char('a' + i)));
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(Files(), QStringList({"tuvoMobile.log", "tuvoMobile.log.1", "tuvoMobile.log.2"}));
    // Each file takes one line: a second would bring it to the size.
    for (const QString& path : {LogPath(), Numbered(1), Numbered(2)}) {
        const QByteArray content = ReadFile(path);
        EXPECT_EQ(content.size(), line_length + 1) << path.toStdString();
        EXPECT_LT(content.size(), settings.size);
    }
    EXPECT_TRUE(ReadFile(LogPath()).contains(QByteArray(60, 'g')));
    EXPECT_TRUE(ReadFile(Numbered(1)).contains(QByteArray(60, 'f')));
    EXPECT_TRUE(ReadFile(Numbered(2)).contains(QByteArray(60, 'e')));
}

TEST_F(LoggerFileTest, ALineLongerThanTheSizeStillGoesToTheFile)
{
    LoggerSettings settings = Settings();
    settings.size = 50;
    {
        Logger logger(settings);
        ::testing::internal::CaptureStderr();
        logger.Write(1, QStringLiteral("cat"), QString(100, QLatin1Char('z')));
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(ReadFile(LogPath()).contains(QByteArray(100, 'z')));
}

} // namespace
