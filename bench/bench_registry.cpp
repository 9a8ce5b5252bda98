// Cost of component lookups: the cached Resolve<I> that most call sites use, and the uncached
// list lookup for comparison. Goal: a cached Resolve<I> under 50 ns.
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include "bench/bench_goal.h"

#include <benchmark/benchmark.h>

namespace {

class IBenchService
{
public:
    virtual ~IBenchService() = default;
    virtual int Value() const = 0;
};

class BenchService : public System::QZComponentBase, public IBenchService
{
public:
    BenchService() : QZComponentBase("BenchService") {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<IBenchService>(this, "bench");
    }
    void Initialize() override {}
    int Value() const override { return 1; }
};

// A registry with a few dozen components, as after module initialisation.
struct Registry
{
    Registry()
    {
        for (int i = 0; i < 40; ++i)
            holders.push_back(System::MakeComponentHolder(new BenchService));
    }
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders;
};

void BM_ResolveCached(benchmark::State& state)
{
    for (auto _ : state) {
        boost::shared_ptr<IBenchService> service = Resolve<IBenchService>();
        benchmark::DoNotOptimize(service.get());
    }
}
BENCHMARK(BM_ResolveCached)->ThreadRange(1, 4);

void BM_ResolveByName(benchmark::State& state)
{
    for (auto _ : state) {
        boost::shared_ptr<IBenchService> service = System::ResolveByName<IBenchService>("bench");
        benchmark::DoNotOptimize(service.get());
    }
}
BENCHMARK(BM_ResolveByName);

// One cached look-up; the service found.
IBenchService* ResolveOnce()
{
    return Resolve<IBenchService>().get();
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Registry registry;
    bench_goal::require(ResolveOnce() != nullptr && ResolveOnce()->Value() == 1, "Resolve<I> finds no service");
    benchmark::RunSpecifiedBenchmarks();
    bench_goal::absolute("cached Resolve<I>", bench_goal::secondsPerCall(ResolveOnce) * 1e9, "ns", 50);
    benchmark::Shutdown();
    return 0;
}
