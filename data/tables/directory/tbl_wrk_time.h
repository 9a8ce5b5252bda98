#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// "wrk_time": the weekly working schedules of filials, one XML text (root "schedule") per row,
// handed out as stored. No prerequisites. Read-only after construction and shared by all
// threads; a query belongs to one thread. Construction throws std::runtime_error
// "unavailable part requested: schedule" without its column.
class tbl_wrk_time : public table_base
{
public:
    static const std::string name_;

    // The schedule of a row; null for row 0 and every row above row_count(). The text stays
    // valid until the next call on the same query. Column read errors pass through.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual const wchar_t* schedule(std::uint32_t row) = 0;
    };
    class query;

    tbl_wrk_time(const named_block_list& blocks, database& db);
    ~tbl_wrk_time() override;

    std::unique_ptr<i_query> get_query() const;
    // The last row a schedule can be read from; 0 for an empty column. A cache indexed by row
    // number needs row_count() + 1 entries, and a row number taken from elsewhere (a filial's
    // "wrk_time") must be checked against row_count() before it indexes one.
    std::uint32_t row_count() const;

private:
    srv_fld_data_file_gen schedule_;
};

} // namespace VortData
