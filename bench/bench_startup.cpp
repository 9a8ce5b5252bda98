// Start-up time: from starting the process to entering the Qt event loop. Each iteration starts
// this program again as a child that runs the application main, reports its stages on standard
// output and quits at the first turn of its event loop; the time until the child announces the
// stage "app_exec" is the figure. Goal: under 300 ms (the median of five starts).
#include "app/shell/MainApplication.h"
#include "platform/StartupHooks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/bench_goal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const kChildVariable = "QZ_BENCH_STARTUP_CHILD";
QString g_self;

int RunChild(int argc, char** argv)
{
    auto hooks = std::make_shared<Platform::FakeStartupHooks>();
    hooks->on_post_initialize = [] {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return true;
    };
    Platform::StartupHooks::Install(hooks);
    App::SetStageObserver([](const char* stage) {
        std::printf("stage %s\n", stage);
        std::fflush(stdout);
    });
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return main_application(arguments);
}

// The child's environment: its own home, and the offscreen platform without a display.
QProcessEnvironment ChildEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    if (!environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Starts the child once; the seconds until it announced the event loop, or a negative number
// when it never did.
double StartToEventLoop(const QTemporaryDir& home)
{
    QProcess child;
    child.setProcessEnvironment(ChildEnvironment(home));
    child.setWorkingDirectory(home.path());
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    child.start(g_self, QStringList());
    bool reached = false;
    while (!reached && child.waitForReadyRead(30000)) {
        while (child.canReadLine()) {
            if (child.readLine().trimmed() == "stage app_exec") {
                reached = true;
                break;
            }
        }
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    child.waitForFinished(30000);
    return reached ? seconds : -1;
}

void BM_StartupToEventLoop(benchmark::State& state)
{
    QTemporaryDir home;
    for (auto _ : state) {
        const double seconds = StartToEventLoop(home);
        if (seconds < 0) {
            state.SkipWithError("the child never reached the event loop");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartupToEventLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv(kChildVariable))
        return RunChild(argc, argv);
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir home;
    bench_goal::require(StartToEventLoop(home) >= 0, "the application never reached its event loop");
    benchmark::RunSpecifiedBenchmarks();
    std::vector<double> starts;
    for (int i = 0; i < 5; ++i)
        starts.push_back(StartToEventLoop(home));
    std::sort(starts.begin(), starts.end());
    bench_goal::require(starts.front() >= 0, "the application never reached its event loop");
    const QString platform = ChildEnvironment(home).value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    bench_goal::absolute("start to event loop", starts[2] * 1e3, "ms", 300,
                         "Qt platform " + platform.toStdString());
    benchmark::Shutdown();
    return 0;
}
