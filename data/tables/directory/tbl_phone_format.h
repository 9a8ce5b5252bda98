#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// "phone_format": the layout patterns of phone numbers ("0" per digit), one per row; the row
// is the format id. Needs no other table. Shared and read-only; queries belong to one thread.
// Construction throws std::runtime_error "unavailable part requested: format".
class tbl_phone_format : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();

    class i_query_phone_format
    {
    public:
        virtual ~i_query_phone_format() = default;
        // The pattern of format `id`: the default pattern for id 0, without a table or for a row
        // without a stored pattern. Valid until the query is destroyed.
        virtual const wchar_t* get_format(std::uint32_t id) = 0;
    };
    class query_phone_format;

    tbl_phone_format(const named_block_list& blocks, database& db);
    ~tbl_phone_format() override;

    // `table` may be null: the query then answers the default pattern for every id.
    static std::unique_ptr<i_query_phone_format> get_phone_format_query(const tbl_phone_format* table);

private:
    srv_fld_data_file_gen format_;
};

} // namespace VortData
