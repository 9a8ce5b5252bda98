#pragma once

#include "data/tables/index/srv_idx_family.h"

namespace VortData {

// Filial to the rows of "waymark", in stored order.
// Present only with the filial and waymark tables, their own prerequisites holding.
class idx_fil_to_waymark final : public srv_idx_family
{
public:
    using srv_idx_family::srv_idx_family;
    static const std::string name_;
    static bool check_prerequisites(const database& db);
};

} // namespace VortData
