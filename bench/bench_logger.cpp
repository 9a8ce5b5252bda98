// Cost of a log call: one that the level test suppresses, and one written to file and stderr.
// Goal: a suppressed call under 20 ns.
#include "system/logging/Logger.h"

#include <QTemporaryDir>

#include "bench/bench_goal.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The messages a suppressed call formatted: none, as the level test comes first.
int g_formatted = 0;

int SuppressedLogCall()
{
    QZ_LOG(4, "Bench", (++g_formatted, QStringLiteral("never %1").arg(g_formatted)));
    return g_formatted;
}

void BM_SuppressedLogCall(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SuppressedLogCall());
}
BENCHMARK(BM_SuppressedLogCall);

// Level passes, the category filter drops it: the lock and the filter lookup are paid.
void BM_CategoryFilteredLogCall(benchmark::State& state)
{
    System::LoggerSettings settings;
    settings.subsystems = {{QStringLiteral("Directory::Loader"), true}, {QStringLiteral("Search"), false}};
    System::Logger logger(settings);
    const QString category = QStringLiteral("Search::Engine");
    for (auto _ : state) {
        QMutexLocker lock(&System::g_LoggerMutex);
        if (logger.Passes(1, category))
            logger.Write(1, category, QStringLiteral("never"));
    }
}
BENCHMARK(BM_CategoryFilteredLogCall);

void BM_WrittenLogLine(benchmark::State& state)
{
    QTemporaryDir dir;
    System::LoggerSettings settings;
    settings.home_dir = dir.path();
    System::Logger logger(settings);   // default size: rotates every few hundred lines
    const int saved_stderr = dup(STDERR_FILENO);   // the echo goes to /dev/null while timing
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    int n = 0;
    for (auto _ : state) {
        QMutexLocker lock(&System::g_LoggerMutex);
        if (logger.Passes(1, QStringLiteral("Bench")))
            logger.Write(1, QStringLiteral("Bench"), QStringLiteral("written line number %1").arg(++n));
    }
    dup2(saved_stderr, STDERR_FILENO);
    close(saved_stderr);
    close(null);
}
BENCHMARK(BM_WrittenLogLine);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        QMutexLocker lock(&System::g_LoggerMutex);
        System::Logger::Instance().ApplyConfiguredLevel(); // configured level 1
    }
    SuppressedLogCall();
    bench_goal::require(g_formatted == 0, "a suppressed message was formatted");
    benchmark::RunSpecifiedBenchmarks();
    bench_goal::absolute("suppressed log call", bench_goal::secondsPerCall(SuppressedLogCall) * 1e9, "ns", 20);
    bench_goal::require(g_formatted == 0, "a suppressed message was formatted");
    benchmark::Shutdown();
    return 0;
}
