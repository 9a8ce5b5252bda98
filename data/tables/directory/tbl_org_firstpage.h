#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VortData {

class database;
class named_block_list;

// The organizations of the directory's first page (block "org_firstpage", required column
// "org"). Opens only with "org" present. Read-only after construction and shared by all
// threads; each call builds its own reader and random order, so any thread may call.
// Construction throws std::runtime_error "unavailable part requested: org".
class tbl_org_firstpage : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    tbl_org_firstpage(const named_block_list& blocks, database& db);
    ~tbl_org_firstpage() override;

    // The organization rows by ascending list position ("ad_listpos" of "org"), equal
    // positions in an order that changes from call to call; null when the column does not
    // start at row 1 or is empty. Column read errors pass through.
    std::unique_ptr<std::vector<unsigned int>> get_firstpage_orgs() const;

private:
    database* database_;
    srv_fld_data_file_gen org_;
};

} // namespace VortData
