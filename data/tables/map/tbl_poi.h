#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The points of interest drawn on the map (block "poi"): each row's own map object, the map
// object of the building that holds it, and a text tag; optional uids. Needs no other table.
// Construction throws "unavailable part requested: " + the name of a missing column.
// Read-only after construction and shared by all threads; each query belongs to one thread,
// must not outlive the table and passes column read errors through.
class tbl_poi : public table_base, public table_with_uid
{
public:
    // A row cursor: set_row, then the row's values (read only after a true set_row).
    class i_query
    {
    public:
        virtual ~i_query() = default;
        // False for row 0 or a row at or beyond the row count.
        virtual bool set_row(std::uint32_t row) = 0;
        virtual unsigned int building_map_oid() = 0;
        virtual unsigned int map_oid() = 0;
        // Valid until the query moves to another row; an empty tag is a pointer to a zero.
        virtual const wchar_t* tag() = 0;
    };
    class query;

    static const std::string name_;
    static const std::string& table_name();

    tbl_poi(const named_block_list& blocks, database& db);
    ~tbl_poi() override;

    std::unique_ptr<i_query> get_query() const;

private:
    srv_fld_data_file_gen building_map_oid_;
    srv_fld_data_file_gen map_oid_;
    srv_fld_data_file_gen tag_;
    database* database_;
};

} // namespace VortData
