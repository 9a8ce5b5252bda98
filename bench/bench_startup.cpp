// Start-up time: from starting the process to entering the Qt event loop. Each iteration starts
// this program again as a child that runs the application main, reports its stages on standard
// output and quits at the first turn of its event loop; the time until the child announces the
// stage "app_exec" is the figure.
#include "app/shell/MainApplication.h"
#include "platform/StartupHooks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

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

void BM_StartupToEventLoop(benchmark::State& state)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    if (!environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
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
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        child.waitForFinished(30000);
        if (!reached) {
            state.SkipWithError("the child never reached the event loop");
            break;
        }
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
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
