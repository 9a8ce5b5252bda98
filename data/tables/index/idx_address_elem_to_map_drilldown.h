#pragma once

#include "data/tables/index/srv_idx_family.h"

namespace VortData {

// Address element row to the rows of "map_drilldown", in stored order.
// Present only with the address element and map drill-down tables, their own prerequisites holding.
class idx_address_elem_to_map_drilldown final : public srv_idx_family
{
public:
    using srv_idx_family::srv_idx_family;
    static const std::string name_;
    static bool check_prerequisites(const database& db);
};

} // namespace VortData
