// The application main run as a child process of this test: stage order, exit codes and the
// log lines of failures. The same executable is the child when QZ_STARTUP_SCENARIO is set.
#include "tests/app/shell/StartupScenarios.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <csignal>
#include <cstdlib>

#include <sys/types.h>

namespace {

QString g_self;   // path of this executable

struct ChildResult
{
    int exit_code = 0;
    QStringList stages;
    QStringList output;   // standard output lines other than stages
    QString log;          // the log file after the run
};

ChildResult RunChild(const char* scenario, const QStringList& arguments = {}, const QByteArray& additional_conf = {})
{
    TestSupport::TempHome home;
    if (!additional_conf.isEmpty())
        home.Write(QStringLiteral("MyDocs/tuvoMobile/Additional.conf"), additional_conf);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QZ_STARTUP_SCENARIO"), QLatin1String(scenario));
    environment.insert(QStringLiteral("HOME"), home.Path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.File(QStringLiteral(".config")));
    if (!environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(home.Path());
    child.start(g_self, arguments);
    EXPECT_TRUE(child.waitForFinished(60000)) << scenario;

    ChildResult result;
    result.exit_code = static_cast<signed char>(child.exitCode());
    for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("stage ")))
            result.stages << line.mid(6);
        else
            result.output << line;
    }
    QFile log(home.File(QStringLiteral("MyDocs/tuvoMobile/tuvoMobile.log")));
    if (log.open(QIODevice::ReadOnly))
        result.log = QString::fromUtf8(log.readAll());
    return result;
}

const QStringList kAllStages = {
    "pre_init", "qapplication_construction", "post_init", "theme_and_resources", "init_modules", "main_window",
    "app_exec", "deinitialize", "deinitialize_modules", "deinitialize_resources", "run_update", "delete_window",
    "unload_translation", "destroy_qapp", "post_finalize"};

TEST(Startup, NormalEndRunsEveryStageInOrderAndExitsWithTheLoopResult)
{
    const ChildResult result = RunChild("quit");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.stages, kAllStages);
    // Stages are traced at level 3: all of them until the start sequence applies the configured level.
    EXPECT_TRUE(result.log.contains(QLatin1String("<INFO>{main_application} Stage: main_window")))
        << result.log.toStdString();
}

TEST(Startup, AtTheInfoLevelTheLogShowsEveryStage)
{
    const ChildResult result = RunChild("quit", {}, "[Logger]\nLevel=3\n");
    EXPECT_EQ(result.exit_code, 0);
    QStringList logged;
    for (const QString& line : result.log.split('\n')) {
        const int at = line.indexOf(QLatin1String("{main_application} Stage: "));
        if (at >= 0)
            logged << line.mid(at + 26).trimmed();
    }
    EXPECT_EQ(logged, kAllStages);
}

TEST(Startup, FailingPlatformHooksEndWithOneBeforeAnyModule)
{
    struct Case
    {
        const char* scenario;
        const char* last_stage;
        const char* message;
    };
    const Case cases[] = {
        {"pre_init_fails", "pre_init", "<FATAL>{main_application} main_pre_initialize() failed."},
        {"post_init_fails", "post_init", "<FATAL>{main_application} main_post_initialize() failed."},
    };
    for (const Case& c : cases) {
        const ChildResult result = RunChild(c.scenario);
        EXPECT_EQ(result.exit_code, 1) << c.scenario;
        ASSERT_FALSE(result.stages.isEmpty()) << c.scenario;
        EXPECT_EQ(result.stages.last(), QLatin1String(c.last_stage)) << c.scenario;
        EXPECT_FALSE(result.stages.contains(QStringLiteral("init_modules"))) << c.scenario;
        EXPECT_TRUE(result.log.contains(QLatin1String(c.message))) << c.scenario << result.log.toStdString();
    }
}

TEST(Startup, ExceptionEscapingAStageIsLoggedWithTheStageAndEndsWithMinusOne)
{
    struct Case
    {
        const char* scenario;
        const char* raw_line;
    };
    const Case cases[] = {
        {"throw_in_post_init", "******** Unhandled exception in main: hook failed, stage: post_init"},
        {"throw_unknown_in_pre_init", "******** Unhandled non-STL exception in main, stage: pre_init"},
    };
    for (const Case& c : cases) {
        const ChildResult result = RunChild(c.scenario);
        EXPECT_EQ(result.exit_code, -1) << c.scenario;
        EXPECT_TRUE(result.log.contains(QLatin1String(c.raw_line))) << c.scenario << result.log.toStdString();
        EXPECT_TRUE(result.log.contains(QLatin1String("******** Abnormal program termination!"))) << c.scenario;
        EXPECT_FALSE(result.stages.contains(QStringLiteral("post_finalize"))) << c.scenario;
    }
}

TEST(Startup, ExceptionFromAnEventHandlerIsLoggedByNotifyThenEndsTheProcess)
{
    const ChildResult result = RunChild("throw_in_handler");
    EXPECT_EQ(result.exit_code, -1);
    EXPECT_TRUE(result.log.contains(QLatin1String(
        "<ERROR>{notify} Uncaught exception in notify(): \"press failed\" with receiver \"QWidget/thrower\" and event type 2")))
        << result.log.toStdString();
    EXPECT_TRUE(result.log.contains(QLatin1String("******** Unhandled exception in main: press failed, stage: app_exec")))
        << result.log.toStdString();
    EXPECT_TRUE(result.log.contains(QLatin1String("******** Abnormal program termination!")));
    EXPECT_EQ(result.stages.last(), QStringLiteral("app_exec"));
}

TEST(Startup, ArgumentsAfterTheProgramNameAreTheWholeQtArgumentVector)
{
    const ChildResult none = RunChild("print_arguments");
    EXPECT_EQ(none.exit_code, 0);
    EXPECT_TRUE(none.output.contains(QStringLiteral("argc 0"))) << none.output.join('|').toStdString();

    const ChildResult two = RunChild("print_arguments", {"-x", "y"});
    EXPECT_EQ(two.exit_code, 0);
    const int at = two.output.indexOf(QStringLiteral("argc 2"));
    ASSERT_GE(at, 0) << two.output.join('|').toStdString();
    EXPECT_EQ(two.output.mid(at + 1, 2), (QStringList{"arg -x", "arg y"}));
}

} // namespace

// The real application, closed by the system or by Ctrl+C once its event loop runs: the same
// shut-down stages as the menu's exit, and exit status 0.
TEST(Startup, TermAndInterruptSignalsShutDownLikeTheMenusExit)
{
    const struct
    {
        int signal;
        const char* name;
    } cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};
    for (const auto& c : cases) {
        TestSupport::TempHome home;
        home.Write(QStringLiteral("MyDocs/tuvoMobile/Additional.conf"), "[Logger]\nLevel=3\n");
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.Path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.File(QStringLiteral(".config")));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        if (!environment.contains(QStringLiteral("DISPLAY")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        app.setProcessEnvironment(environment);
        app.setWorkingDirectory(home.Path());
        app.start(QStringLiteral(QZ_APP_BINARY), QStringList());
        ASSERT_TRUE(app.waitForStarted(10000)) << c.name;
        const QString logPath = home.File(QStringLiteral("MyDocs/tuvoMobile/tuvoMobile.log"));
        auto log = [&] {
            QFile file(logPath);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        QElapsedTimer waited;
        waited.start();
        while (!log().contains(QLatin1String("Stage: app_exec")) && waited.elapsed() < 60000)
            app.waitForFinished(50);
        ASSERT_TRUE(log().contains(QLatin1String("Stage: app_exec"))) << c.name;
        app.waitForFinished(500);   // into the event loop
        ::kill(static_cast<pid_t>(app.processId()), c.signal);
        ASSERT_TRUE(app.waitForFinished(60000)) << c.name;
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(app.exitCode(), 0) << c.name;
        const QString text = log();
        EXPECT_TRUE(text.contains(QStringLiteral("Quit requested by signal %1").arg(c.signal))) << c.name;
        for (const char* stage : {"Stage: deinitialize", "Stage: deinitialize_modules", "Stage: destroy_qapp"})
            EXPECT_TRUE(text.contains(QLatin1String(stage))) << c.name << " " << stage;
    }
}

int main(int argc, char** argv)
{
    if (const char* scenario = std::getenv("QZ_STARTUP_SCENARIO")) {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return RunStartupScenario(scenario, arguments);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    return RUN_ALL_TESTS();
}

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
