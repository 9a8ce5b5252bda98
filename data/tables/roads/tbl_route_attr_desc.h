#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "route_attr_desc": the description texts of route attributes ("data", mandatory), one per
// row. Construction throws std::runtime_error "unavailable part requested: data" without it.
// Shared read-only; queries belong to one thread and must not outlive the table.
class tbl_route_attr_desc : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();

    class i_query
    {
    public:
        virtual ~i_query() = default;
        // Valid until the next call; null for a row without a value.
        virtual const wchar_t* get_data(std::uint32_t row) = 0;
    };
    class query_attr_desc;

    tbl_route_attr_desc(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query> get_attr_desc_query() const;
    std::uint32_t row_count() const;

private:
    srv_fld_data_file_gen data_;
};

} // namespace VortData
