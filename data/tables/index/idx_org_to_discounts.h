#pragma once

#include "data/tables/index/srv_idx_family.h"

namespace VortData {

// Organization to the rows of "ad_discounts", in stored order.
// Present only with the organization and discount tables, their own prerequisites holding.
class idx_org_to_discounts final : public srv_idx_family
{
public:
    using srv_idx_family::srv_idx_family;
    static const std::string name_;
    static bool check_prerequisites(const database& db);
};

} // namespace VortData
