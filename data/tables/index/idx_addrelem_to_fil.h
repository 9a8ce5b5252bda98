#pragma once

#include "data/tables/index/srv_idx_family.h"

namespace VortData {

// Address element row to the filials at that address (rows of "fil"), in stored order.
// Present only with the filial and address element tables, their own prerequisites holding.
class idx_addrelem_to_fil final : public srv_idx_family
{
public:
    using srv_idx_family::srv_idx_family;
    static const std::string name_;
    static bool check_prerequisites(const database& db);
};

} // namespace VortData
