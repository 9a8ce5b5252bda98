#pragma once

#include "data/tables/address/usearch_to_addr_table.h"

#include <string>

namespace VortData {

// "usearch_larial_to_addr": the addresses of each larial for the unified search, by row of
// "larial" (column "larial"). No prerequisites.
class tbl_usearch_larial_to_addr final : public usearch_to_addr_table
{
public:
    static const std::string name_;
    static std::string table_name();

    tbl_usearch_larial_to_addr(const named_block_list& blocks, database& db);
};

} // namespace VortData
