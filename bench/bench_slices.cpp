// Result-filter slice matching on the large demo city: 10,000 filials against one set of
// switched-on filters per query, first with the filials' slices at hand, then reading each
// filial's tag text from the filial table and making its slice on the way. Both ways must match
// the same filials. Goal: a query over the slices (held, as the slice index holds them) under
// 5 ms; the query that makes the slices on the way is reported beside it.
#include "bench/bench_goal.h"
#include "bench/bench_timing.h"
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
#include <functional>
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

// One query per call with the slices at hand, the filters in turn; the filials matched.
std::size_t match(const field_xfilters_slice& filter)
{
    std::size_t matched = 0;
    for (const auto& slice : the_city().slices)
        matched += slice.matches(filter) ? 1 : 0;
    return matched;
}

// One query per call reading every filial's tags and making its slice on the way.
std::size_t read_and_match(const field_xfilters_slice& filter)
{
    city& c = the_city();
    const auto tags = c.fil->get_fastcardscan_extra_attr_query();
    std::size_t matched = 0;
    field_xfilters_slice seen = c.factory->empty_slice();
    for (std::uint32_t row = 1; row <= filial_count; ++row) {
        if (!tags->select_row(row))
            throw std::runtime_error("no filial " + std::to_string(row));
        const field_xfilters_slice slice = c.factory->create(tags->get_xfilters());
        seen |= slice;
        matched += slice.matches(filter) ? 1 : 0;
    }
    benchmark::DoNotOptimize(seen);
    return matched;
}

// `query` over the filters in turn, one per call.
std::function<std::size_t()> in_turn(std::size_t (*query)(const field_xfilters_slice&))
{
    return [query, next = std::size_t(0)]() mutable {
        const std::vector<field_xfilters_slice>& filters = the_city().filters;
        return query(filters[next++ % filters.size()]);
    };
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        std::size_t matched = 0;
        for (const field_xfilters_slice& filter : the_city().filters) {
            const std::size_t held = match(filter), read = read_and_match(filter);
            bench_goal::requireSame(held == read, "the filials matched with and without the slices at hand");
            matched += held;
        }
        std::printf("%zu filters match %zu filials in all over %u filials\n", the_city().filters.size(), matched,
                    filial_count);
        bench_timing::add("slice matching", in_turn(match))->Unit(benchmark::kMillisecond);
        bench_timing::add("slice reading and matching", in_turn(read_and_match))->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        std::printf("slice matching over 10000 filials, making their slices on the way: %.3f ms per query\n",
                    bench_goal::secondsPerCall(in_turn(read_and_match)) * 1e3);
        bench_goal::absolute("slice matching over 10000 filials",
                             bench_goal::secondsPerCall(in_turn(match)) * 1e3, "ms", 5);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "refusing to run: %s\n", e.what());
        return 2;
    }
    benchmark::Shutdown();
    return 0;
}
