#include "tools/demo_city/table_groups.h"

namespace demo_city {

// Each table group's generator lives in its own file of this folder.

const std::vector<table_group>& table_groups()
{
    static const std::vector<table_group> groups = {
        add_address_tables,
        add_filial_tables,
        add_poi_tables,
        add_map_tables,
        add_street_tables,
        add_org_tables,
        add_transport_tables,
        add_rubric_extra_tables, // after the filial tables it links to
        add_worktime_tables, // after the filial, area and plus-one type tables it links to
        add_road_tables, // after the map and street tables its edges ride on
        add_filter_tables, // extends "fil": after the filial group
        add_index_tables, // derives from the tables above: keep last
    };
    return groups;
}

const std::vector<table_group>& map_table_groups()
{
    static const std::vector<table_group> groups = {
        add_address_tables, add_filial_tables, add_map_tables, add_street_tables, add_org_tables,
    };
    return groups;
}

} // namespace demo_city
