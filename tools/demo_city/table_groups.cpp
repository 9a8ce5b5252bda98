#include "tools/demo_city/table_groups.h"

namespace demo_city {

// Each table group's generator lives in its own file of this folder.

const std::vector<table_group>& table_groups()
{
    static const std::vector<table_group> groups = {
    };
    return groups;
}

} // namespace demo_city
