#pragma once

#include "data/tables/index/srv_idx_family.h"

namespace VortData {

// Stopping-platform row to the rows of "ctr_rt_stop", in stored order.
// Present only with the stopping-platform and route-stop tables, their own prerequisites holding.
class idx_st_stop_to_rt_stop final : public srv_idx_family
{
public:
    using srv_idx_family::srv_idx_family;
    static const std::string name_;
    static bool check_prerequisites(const database& db);
};

} // namespace VortData
