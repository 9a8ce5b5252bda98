#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "map_drilldown": prepared address texts ("address", mandatory; "map_address", optional) that
// the index "address_elem_to_map_drilldown" gives for an address element. Construction throws
// std::runtime_error "unavailable part requested: address" without it. Shared read-only;
// queries belong to one thread and must not outlive the table.
class tbl_map_drilldown : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();

    // Texts valid until the query moves; null when a column cannot reach the row.
    class i_query_address
    {
    public:
        virtual ~i_query_address() = default;
        virtual const wchar_t* get_address(std::uint32_t row) = 0;
        // Null without the column.
        virtual const wchar_t* get_map_address(std::uint32_t row) = 0;
    };
    class query_address;

    tbl_map_drilldown(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_address> get_address_query() const;

private:
    srv_fld_data_file_gen address_;
    std::unique_ptr<srv_fld_data_file_gen> map_address_;
};

} // namespace VortData
