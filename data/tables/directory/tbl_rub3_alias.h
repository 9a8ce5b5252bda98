#pragma once

#include "data/tables/base/srv_alias_table_impl.h"

#include <boost/function.hpp>

#include <string>

namespace VortData {

class database;
class named_block_list;

// Alternative names of the third-level rubrics (block "rub3_alias"; key column "rub3", text
// "alias"). Opens only with "rub3", "rub2" and "rub1" present. Queries and failures are those
// of srv_alias_table_impl.
class tbl_rub3_alias : public srv_alias_table_impl
{
public:
    using text_callback = boost::function<bool(unsigned int rub3, const wchar_t* text)>;

    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    tbl_rub3_alias(const named_block_list& blocks, database& db);
    ~tbl_rub3_alias() override;

    // Every alias holding `text` (all for null or empty) in row order, with its rubric, until
    // the callback returns false; the number of calls. An empty callback throws
    // boost::bad_function_call at the first delivery.
    int scan_aliases(const text_callback& callback, const wchar_t* text) const;

private:
    database* database_;
};

} // namespace VortData
