#pragma once

#include "data/tables/directory/rub_link_table.h"

#include <string>

namespace VortData {

class database;

// "org_rub": the rubrics of each organization, keyed by organization row ("org").
// Needs "org", "rub3" and the rubric tables ("rub2").
// Shared and read-only; queries belong to one thread.
class tbl_org_rub : public rub_link_table
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    tbl_org_rub(const named_block_list& blocks, database& db);
};

} // namespace VortData
