#pragma once

#include "data/tables/index/srv_idx_family.h"

namespace VortData {

// Map hash key to the rows of "ctr_route", in stored order.
// Present only with the transport route table, their own prerequisites holding.
class idx_maphash_to_route final : public srv_idx_family
{
public:
    using srv_idx_family::srv_idx_family;
    static const std::string name_;
    static bool check_prerequisites(const database& db);
};

} // namespace VortData
