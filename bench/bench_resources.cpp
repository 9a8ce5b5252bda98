// Cost of finding a resource by path: a handle's lookup in the registered tree (512 files in
// 16 folders), the same entry opened and read through QFile, and a cached ":/" mapping.
#include "core/resources/ResolvePath.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceVortMobile.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const QString kEntry = QStringLiteral("vortmobile:/dir07/file19.png");

void BM_ResourceLookupByPath(benchmark::State& state)
{
    for (auto _ : state) {
        const Resources::ResourceVortMobile entry(kEntry);
        benchmark::DoNotOptimize(entry.isValid());
    }
}
BENCHMARK(BM_ResourceLookupByPath);

void BM_ResourceOpenAndRead(benchmark::State& state)
{
    for (auto _ : state) {
        QFile file(kEntry);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("entry missing");
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(BM_ResourceOpenAndRead);

void BM_ResolvePathCached(benchmark::State& state)
{
    const QString path = QStringLiteral(":/dir07/file19.png");
    Resources::ResolvePath(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(Resources::ResolvePath(path));
}
BENCHMARK(BM_ResolvePathCached);

} // namespace

int main(int argc, char** argv)
{
    if (!Resources::RegisterResourceFile(QStringLiteral(QZ_BENCH_RESOURCE_TREE)))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Resources::UnregisterResourceFile(QStringLiteral(QZ_BENCH_RESOURCE_TREE));
    return 0;
}
