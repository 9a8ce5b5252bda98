#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// "waymark": free texts telling how to find a filial, one per row; a filial's rows come from
// the index "fil_to_waymark". No prerequisites. Read-only after construction and shared by all
// threads; a query belongs to one thread. Construction throws std::runtime_error
// "unavailable part requested: text" without its column.
class tbl_waymark : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();

    // The text of a row (an empty text stays empty, not null); null for row 0 and rows past the
    // last. Valid until the next call on the same query. Column read errors pass through.
    class i_query_waymark
    {
    public:
        virtual ~i_query_waymark() = default;
        virtual const wchar_t* text(std::uint32_t row) = 0;
    };
    class query_waymark;

    tbl_waymark(const named_block_list& blocks, database& db);
    ~tbl_waymark() override;

    std::unique_ptr<i_query_waymark> get_waymark_query() const;

private:
    srv_fld_data_file_gen text_;
};

} // namespace VortData
