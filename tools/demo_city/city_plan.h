#pragma once

#include "tools/datafile_builder/column_writer.h"
#include "tools/datafile_builder/datafile_builder.h"
#include "tools/datafile_builder/index_writer.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>

// The demo city: one coherent city data file made from a seed and a size. The plan fixes how
// many objects of each kind exist, so that every table generator can refer to the rows of
// other tables (a filial's address, an address's street) by number without seeing them.
namespace demo_city {

enum class city_size { small, large };

// The map unit of the city's coordinates (tables and map alike): a hundredth of a metre, the
// engine's map unit (65,536 of them make one scene unit). Lengths of the plan are chosen in
// metres and pass through here, the one place where metres become map units.
constexpr std::int32_t map_units_per_metre = 100;
constexpr std::int32_t to_map_units(std::int32_t metres) { return metres * map_units_per_metre; }

// The moment the city's time-bound data is made around: Monday 2026-12-14 12:00, in local
// seconds since 1970-01-01 (local time counted as if it were UTC). Discounts end within 45 days
// on either side of it.
constexpr std::int64_t demo_moment = 20801LL * 86400 + 12 * 3600;

struct city_plan
{
    std::uint32_t seed = 1;
    city_size size = city_size::small;

    // Row counts; every table's rows are numbered from 1.
    std::uint32_t cities = 0;
    std::uint32_t districts = 0;
    std::uint32_t streets = 0;
    std::uint32_t addresses = 0;
    std::uint32_t buildings = 0;      // map objects of buildings; ids 1..buildings
    std::uint32_t rubrics1 = 0, rubrics2 = 0, rubrics3 = 0;
    std::uint32_t organizations = 0;
    std::uint32_t filials = 0;
    std::uint32_t stations = 0;
    std::uint32_t platforms = 0;
    std::uint32_t routes = 0;
    std::uint32_t trips = 0;
    std::uint32_t map_objects = 0;    // every map object id, buildings included: 1..map_objects
    // Two long directory lists, besides the drawn links: metarubric `long_metarubric` also holds
    // every `long_metarubric_step`-th organization and third-level rubric `long_rubric` every
    // `long_rubric_step`-th, every tenth of those with an advertising position in it. A step of
    // 0: no such list.
    std::uint32_t long_metarubric = 1, long_metarubric_step = 0;
    std::uint32_t long_rubric = 2, long_rubric_step = 0;
    bool in_long_metarubric(std::uint32_t org) const { return long_metarubric_step != 0 && org % long_metarubric_step == 1; }
    bool in_long_rubric(std::uint32_t org) const { return long_rubric_step != 0 && org % long_rubric_step == 2; }

    // The map extent, in map units from the city's south-west corner.
    std::int32_t width = 0, height = 0;

    // The format major version of the city's map data block: 1 or 2.
    int map_version = 2;

    // A generator of its own for each table group, so that one group's draws never shift
    // another's.
    std::mt19937 rng(const std::string& group) const;
};

city_plan make_plan(std::uint32_t seed, city_size size, int map_version = 2);

// The blocks of the "data" directory, by block name. Tables stay readable (find) until the
// directory is built, so that later groups can derive indexes from earlier groups' rows.
class city_tables
{
public:
    void add(const std::string& name, const datafile_builder::table& table);
    void add(const std::string& name, const datafile_builder::index_spec& index);
    void add(const std::string& name, const datafile_builder::directory& block);
    bool has(const std::string& name) const { return tables_.count(name) != 0 || blocks_.count(name) != 0; }
    // The table added under `name`; null for none (or for an index or raw block).
    const datafile_builder::table* find(const std::string& name) const;
    datafile_builder::directory build() const;

private:
    std::map<std::string, datafile_builder::table> tables_;
    std::map<std::string, datafile_builder::directory> blocks_;
};

// Names: Russian and English words, non-ASCII letters included; deterministic for an rng.
std::wstring pick_name(std::mt19937& rng, bool russian);

// Every table and index of the city: the "data" directory.
city_tables generate_tables(const city_plan& plan);
// Only the tables the map is drawn from (addresses, filials, map objects, streets,
// organizations), each as generate_tables makes it: generate_map3d gives the same directory
// from them, at a fraction of the cost.
city_tables generate_map_tables(const city_plan& plan);
// The "map3d" directory of the city: the map data block drawn from the tables (streets along the
// road graph, buildings at their addresses, POIs at the filials), its version and view
// documents, the models block and the map style folder ("_GRAPHLIB_NG").
datafile_builder::directory generate_map3d(const city_plan& plan, const city_tables& tables);
// The full-text dictionary of the city's streets with their houses, organizations, third-level
// rubrics, cities and districts: the file's aligned section.
datafile_builder::bytes generate_dictionary(const city_tables& tables);
// The whole file.
datafile_builder::data_file generate(const city_plan& plan);

} // namespace demo_city
