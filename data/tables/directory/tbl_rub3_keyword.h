#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <boost/function.hpp>

#include <string>

namespace VortData {

class database;
class named_block_list;

// Keywords of the third-level rubrics (block "rub3_keyword"; required columns "kwd" and
// "rub3"). Opens only with "rub3", "rub2" and "rub1" present. Read-only and shared; each scan
// builds its own readers. Construction throws std::runtime_error
// "unavailable part requested: " + the missing column.
class tbl_rub3_keyword : public table_base
{
public:
    using text_callback = boost::function<bool(unsigned int rub3, const wchar_t* text)>;

    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    tbl_rub3_keyword(const named_block_list& blocks, database& db);
    ~tbl_rub3_keyword() override;

    // As tbl_rub3_alias::scan_aliases over the keywords.
    int scan_keywords(const text_callback& callback, const wchar_t* text) const;

private:
    srv_fld_data_file_gen kwd_;
    srv_fld_data_file_gen rub3_;
    database* database_;
};

} // namespace VortData
