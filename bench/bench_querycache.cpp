// The per-thread query cache: a cached getter on a held cache, and the whole way from the
// thread's cache map to the query. Goal: a cached getter under 100 ns.
#include "core/datafiles/QueryCache.h"
#include "core/datafiles/QueryCacheRegistry.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "data/unicore/file_view.h"
#include "tools/demo_city/city_plan.h"

#include "bench/bench_goal.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>

namespace {

boost::shared_ptr<VortData::vort_data_file> DemoCity()
{
    static const datafile_builder::bytes bytes =
        demo_city::generate(demo_city::make_plan(1, demo_city::city_size::small)).build();
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return boost::make_shared<VortData::vort_data_file>(unicore::data_file(file), false,
                                                        LangService::LangServiceOpFactory::GetRussianLangServiceOp());
}

void BM_CachedGetter(benchmark::State& state)
{
    Core::QueryCache cache(DemoCity());
    cache.GetFilOrgQuery();
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.GetFilOrgQuery());
}
BENCHMARK(BM_CachedGetter);

void BM_CachedIndexLookup(benchmark::State& state)
{
    Core::QueryCache cache(DemoCity());
    cache.GetPkIndexLookup<VortData::tbl_fil>();
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.GetPkIndexLookup<VortData::tbl_fil>());
}
BENCHMARK(BM_CachedIndexLookup);

void BM_ThreadCacheThenGetter(benchmark::State& state)
{
    Core::QueryCacheRegistry registry;
    const auto file = DemoCity();
    const Core::QueryCacheRegistry::FileSource source = [&] { return file; };
    registry.Get(source)->GetFilOrgQuery();
    for (auto _ : state) {
        const auto cache = registry.Get(source);
        benchmark::DoNotOptimize(cache->GetFilOrgQuery());
    }
}
BENCHMARK(BM_ThreadCacheThenGetter);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Core::QueryCache cache(DemoCity());
    const auto first = cache.GetFilOrgQuery();
    bench_goal::require(first != nullptr && cache.GetFilOrgQuery() == first,
                        "the query cache does not hand back its cached query");
    benchmark::RunSpecifiedBenchmarks();
    bench_goal::absolute("cached query getter",
                         bench_goal::secondsPerCall([&cache] { return cache.GetFilOrgQuery(); }) * 1e9, "ns", 100);
    benchmark::Shutdown();
    return 0;
}
