#pragma once

#include "tools/demo_city/city_plan.h"

#include <vector>

namespace demo_city {

// One generator per group of tables: adds its tables and indexes, rows drawn from the plan.
using table_group = void (*)(const city_plan& plan, city_tables& tables);

// Every group, in the order they run.
const std::vector<table_group>& table_groups();
// The groups whose tables the map reads; none of them reads another group's tables.
const std::vector<table_group>& map_table_groups();

void add_address_tables(const city_plan& plan, city_tables& tables);
void add_filial_tables(const city_plan& plan, city_tables& tables);
void add_poi_tables(const city_plan& plan, city_tables& tables);
void add_map_tables(const city_plan& plan, city_tables& tables);
void add_street_tables(const city_plan& plan, city_tables& tables);
// Rubrics on three levels, metarubrics, organizations and the first-page organizations.
void add_org_tables(const city_plan& plan, city_tables& tables);
// Working times (with the filials' "wrk_time" column), waymarks, unified-search address links
// and plus-ones: after the filial, map, street and rubric-extra groups.
void add_worktime_tables(const city_plan& plan, city_tables& tables);
// The ".meta" descriptions of extra attributes and result filters and the filials' "extra" and
// "xfilters" texts: rebuilds "fil" with the two columns.
void add_filter_tables(const city_plan& plan, city_tables& tables);
void add_transport_tables(const city_plan& plan, city_tables& tables);
// Rubric advertisements and extra attributes, service organizations, sights, plus-one types.
void add_rubric_extra_tables(const city_plan& plan, city_tables& tables);
// The road graph: route edges, edge types, road classes and manoeuvre descriptions.
void add_road_tables(const city_plan& plan, city_tables& tables);
// Derives the indexes from the tables of every other group: runs last.
void add_index_tables(const city_plan& plan, city_tables& tables);

} // namespace demo_city
