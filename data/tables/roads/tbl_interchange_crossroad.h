#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/columns/row_range.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// The value a reader of an edge "type" gives for anything but 0 (enters) or 1 (leaves).
constexpr std::uint32_t bad_interchange_type = 4095;

// "interchange_crossroad": the road-graph edges of each crossroad, rows grouped by the indexed
// "interchange"; "edge", "type", "num", "azimuth", all mandatory. Construction throws
// std::runtime_error "unavailable part requested: " + the missing column. Shared read-only;
// queries belong to one thread and must not outlive the table.
class tbl_interchange_crossroad : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();

    // Getters only after select_row or next returned true.
    class i_query_info
    {
    public:
        virtual ~i_query_info() = default;
        // {first row, row count} of the interchange; {1, 0} when it has none.
        virtual row_range rows_by_interchange(std::uint32_t interchange) = 0;
        virtual bool select_row(std::uint32_t row) = 0;
        virtual bool next() = 0;
        virtual std::uint32_t get_edge() = 0;
        // 0 or 1; bad_interchange_type for any other stored value.
        virtual std::uint32_t get_type() = 0;
        virtual std::uint32_t get_num() = 0;
        virtual std::uint32_t get_azimuth() = 0;
    };
    class query_info;

    tbl_interchange_crossroad(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_info> get_info_query() const;

private:
    srv_ifld_data_file_gen interchange_;
    srv_fld_data_file_gen edge_, type_, num_, azimuth_;
};

} // namespace VortData
