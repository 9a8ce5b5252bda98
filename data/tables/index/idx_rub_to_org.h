#pragma once

#include "data/tables/index/srv_idx_family.h"

namespace VortData {

// Rubric row to the rows of "org", in stored order.
// Present only with the third-level rubric and organization tables, their own prerequisites holding.
class idx_rub_to_org final : public srv_idx_family
{
public:
    using srv_idx_family::srv_idx_family;
    static const std::string name_;
    static bool check_prerequisites(const database& db);
};

} // namespace VortData
