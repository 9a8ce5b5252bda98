#pragma once

#include "data/tables/index/srv_idx_family.h"

namespace VortData {

// Route edge row to the rows of "road_name", in stored order.
// Present only with the road name and route edge tables, their own prerequisites holding.
class idx_edge_to_road_name final : public srv_idx_family
{
public:
    using srv_idx_family::srv_idx_family;
    static const std::string name_;
    static bool check_prerequisites(const database& db);
};

} // namespace VortData
