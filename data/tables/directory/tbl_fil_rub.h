#pragma once

#include "data/tables/directory/rub_link_table.h"

#include <string>

namespace VortData {

class database;

// "fil_rub": the rubrics a filial has besides its organization's, keyed by filial row ("fil").
// Needs "fil", "org", "rub3" and the rubric tables ("rub2").
// Shared and read-only; queries belong to one thread.
class tbl_fil_rub : public rub_link_table
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    tbl_fil_rub(const named_block_list& blocks, database& db);
};

} // namespace VortData
