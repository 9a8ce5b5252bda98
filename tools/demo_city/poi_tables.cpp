#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

namespace demo_city {

// Points of interest on the map objects after the buildings, one in three of them, each inside
// a building; every fifth has no tag.
void add_poi_tables(const city_plan& plan, city_tables& tables)
{
    namespace db = datafile_builder;
    std::mt19937 rng = plan.rng("poi");
    db::table poi;
    poi.column(demo_column("building_map_oid", db::value_type::uint32, db::storage_kind::separate))
        .column(demo_column("map_oid", db::value_type::uint32, db::storage_kind::separate))
        .column(demo_column("tag", db::value_type::wide_text, db::storage_kind::separate));
    std::uint32_t n = 0;
    for (std::uint32_t oid = plan.buildings + 1; oid <= plan.map_objects; oid += 3, ++n) {
        const std::uint32_t building = draw_between(rng, 1, plan.buildings);
        poi.row({building, oid, n % 5 == 4 ? std::wstring() : pick_name(rng, n % 2 == 0)});
    }
    tables.add("poi", poi);
}

} // namespace demo_city
