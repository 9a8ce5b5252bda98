#pragma once

#include "tools/demo_city/city_plan.h"

#include <vector>

namespace demo_city {

// One generator per group of tables: adds its tables and indexes, rows drawn from the plan.
using table_group = void (*)(const city_plan& plan, city_tables& tables);

// Every group, in the order they run.
const std::vector<table_group>& table_groups();

} // namespace demo_city
