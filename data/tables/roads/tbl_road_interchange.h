#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "road_interchange": the kind of each interchange ("type": 0 crossroad, 1 ring road).
// Construction throws std::runtime_error "unavailable part requested: type" without it. Shared
// read-only; queries belong to one thread and must not outlive the table.
class tbl_road_interchange : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();

    class i_query_info
    {
    public:
        virtual ~i_query_info() = default;
        // 0 or 1; 4095 for a row without a value or any other stored value.
        virtual std::uint32_t get_type(std::uint32_t row) = 0;
    };
    class query_info;

    tbl_road_interchange(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_info> get_info_query() const;

private:
    srv_fld_data_file_gen type_;
};

} // namespace VortData
