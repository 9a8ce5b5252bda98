// Result-filter slice matching on the large demo city: 10,000 filials against one set of
// switched-on filters per query, first with the filials' slices at hand, then reading each
// filial's tag text from the filial table and making its slice on the way. Prints the time per
// query of both.
#include "data/extra/field_xfilters_slice.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "data/container/database.h"
#include "data/tables/directory/tbl_fil.h"
#include "tests/data/container/DataFileBytes.h"
#include "tools/demo_city/city_plan.h"
#include "tools/demo_city/table_groups.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;
using namespace VortData;
using namespace VortData::Extra;

constexpr std::uint32_t filial_count = 10000;

// The organizations, filials and filter texts of the large demo city (the rest of the city
// plays no part here), the slice factory of its description and the filters to query with.
struct city
{
    std::unique_ptr<database> base;
    const tbl_fil* fil = nullptr;
    std::unique_ptr<field_xfilters_slice_factory> factory;
    std::vector<field_xfilters_slice> slices;
    std::vector<field_xfilters_slice> filters;

    city()
    {
        const auto start = std::chrono::steady_clock::now();
        const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::large);
        demo_city::city_tables tables;
        demo_city::add_org_tables(plan, tables);
        demo_city::add_filial_tables(plan, tables);
        demo_city::add_filter_tables(plan, tables);
        base = std::make_unique<database>(view_of(tables.build().build()),
                                          LangService::LangServiceOpFactory::GetRussianLangServiceOp());
        fil = base->get_table<tbl_fil>();
        if (fil == nullptr || fil->row_count() < filial_count)
            throw std::runtime_error("the demo city has too few filials");
        factory = std::make_unique<field_xfilters_slice_factory>(
            boost::make_shared<field_xfilters_metadata>(fil->xfilters_meta()));
        const auto tags = fil->get_fastcardscan_extra_attr_query();
        for (std::uint32_t row = 1; row <= filial_count; ++row)
            slices.push_back(tags->select_row(row) ? factory->create(tags->get_xfilters()) : factory->empty_slice());
        for (const char* filter : {"cd", "cdcs", "wf", "wfpk", "cdwfdl", "qrtrtk", "cscdqrwfpktrdltk"})
            filters.push_back(factory->create(filter));
        std::printf("large demo city filials: %u in %.1f s\n", fil->row_count(),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
};

city& the_city()
{
    static city c;
    return c;
}

void BM_SliceMatch(benchmark::State& state)
{
    city& c = the_city();
    std::size_t query = 0, matched = 0;
    for (auto _ : state) {
        const field_xfilters_slice& filter = c.filters[query++ % c.filters.size()];
        for (const auto& slice : c.slices)
            matched += slice.matches(filter) ? 1 : 0;
    }
    benchmark::DoNotOptimize(matched);
    state.SetItemsProcessed(state.iterations());
}

void BM_SliceReadAndMatch(benchmark::State& state)
{
    city& c = the_city();
    const auto tags = c.fil->get_fastcardscan_extra_attr_query();
    std::size_t query = 0, matched = 0;
    for (auto _ : state) {
        const field_xfilters_slice& filter = c.filters[query++ % c.filters.size()];
        field_xfilters_slice seen = c.factory->empty_slice();
        for (std::uint32_t row = 1; row <= filial_count; ++row) {
            if (!tags->select_row(row))
                state.SkipWithError("no filial");
            const field_xfilters_slice slice = c.factory->create(tags->get_xfilters());
            seen |= slice;
            matched += slice.matches(filter) ? 1 : 0;
        }
        benchmark::DoNotOptimize(seen);
    }
    benchmark::DoNotOptimize(matched);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SliceMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliceReadAndMatch)->Unit(benchmark::kMillisecond);

// Prints each benchmark's time per query of 10,000 filials.
class query_reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.iterations > 0)
                std::printf("%s: %.3f ms per query over %u filials\n", run.benchmark_name().c_str(),
                            run.real_accumulated_time / double(run.iterations) * 1e3, filial_count);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    query_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
