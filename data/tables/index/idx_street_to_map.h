#pragma once

#include "data/tables/index/srv_idx_family.h"

namespace VortData {

// Street row to its map objects, in stored order.
// Present only with the street table, their own prerequisites holding.
class idx_street_to_map final : public srv_idx_family
{
public:
    using srv_idx_family::srv_idx_family;
    static const std::string name_;
    static bool check_prerequisites(const database& db);
};

} // namespace VortData
