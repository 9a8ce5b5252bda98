#pragma once

#include "data/tables/index/srv_idx_family.h"

namespace VortData {

// Map object of a building to the rows of "sight", in stored order.
// Present only with the sight table, their own prerequisites holding.
class idx_map_bld_to_sight final : public srv_idx_family
{
public:
    using srv_idx_family::srv_idx_family;
    static const std::string name_;
    static bool check_prerequisites(const database& db);
};

} // namespace VortData
