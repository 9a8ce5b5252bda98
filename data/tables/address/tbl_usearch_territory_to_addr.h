#pragma once

#include "data/tables/address/usearch_to_addr_table.h"

#include <string>

namespace VortData {

// "usearch_territory_to_addr": the addresses of each territory for the unified search, by row of
// "territory" (column "territory"). No prerequisites.
class tbl_usearch_territory_to_addr final : public usearch_to_addr_table
{
public:
    static const std::string name_;
    static std::string table_name();

    tbl_usearch_territory_to_addr(const named_block_list& blocks, database& db);
};

} // namespace VortData
