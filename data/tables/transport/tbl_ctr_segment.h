#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/columns/row_range.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The map objects of each trip stop (block "ctr_segment"), sorted by stop: "rt_stop" (indexed,
// rows of tbl_ctr_rt_stop), "layer" and "oid". No prerequisite tables. Shared read-only;
// queries belong to one thread each and must not outlive the table. Construction throws
// std::runtime_error "unavailable part requested: " + column for a missing column; queries pass
// column read errors through.
class tbl_ctr_segment : public table_base
{
public:
    class i_query_info
    {
    public:
        virtual ~i_query_info() = default;
        // The segments of a trip-stop row; {1, 0} when it has none.
        virtual row_range get_segments_of_rt_stop(std::uint32_t rt_stop) = 0;
        // 0 when the row cannot be reached.
        virtual std::uint32_t get_layer(std::uint32_t row) = 0;
        virtual std::uint32_t get_oid(std::uint32_t row) = 0;
    };
    class query_info;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_ctr_segment(const named_block_list& blocks, database& db);
    ~tbl_ctr_segment() override;

    std::unique_ptr<i_query_info> get_info_query() const;

private:
    srv_ifld_data_file_gen rt_stop_;
    srv_fld_data_file_gen layer_;
    srv_fld_data_file_gen oid_;
};

} // namespace VortData
