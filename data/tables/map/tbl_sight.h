#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/srv_map_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The sights of the city (block "sight", objects "inf:sight"): a map dictionary ("name",
// "map_oid" on the points-of-interest layer) with uids, the type "type" (a row of
// "sight_type"), the building's map object "map_oid_bld" and the description "info" (an XML
// text handed out as stored). Needs no other table. Read-only after construction and shared by
// all threads; queries belong to one thread each and must not outlive the database.
// Construction throws std::runtime_error "unavailable part requested: " + the missing column.
class tbl_sight : public srv_map_dictionary_impl, public table_with_uid
{
public:
    // One sight. Values only after set_row returned true; texts stay valid until the next
    // set_row, the type name until the next call. Column read errors pass through.
    class i_query_sight
    {
    public:
        virtual ~i_query_sight() = default;
        // False when any column lacks the row.
        virtual bool set_row(std::uint32_t row) = 0;
        virtual const wchar_t* name() = 0;
        virtual std::uint32_t map_oid() = 0;
        virtual std::uint32_t map_oid_bld() = 0;
        virtual const wchar_t* info() = 0;
        // Empty without "sight_type", for type 0 or a type the dictionary lacks.
        virtual const std::wstring& type_name() = 0;
    };
    // The type name of a sight row; empty when the row or "sight_type" is missing.
    class i_query_sight_type
    {
    public:
        virtual const std::wstring& type_name(std::uint32_t row) = 0;
        virtual ~i_query_sight_type() = default;
    };
    class query_sight;
    class query_sight_type;

    static const std::string name_;
    static std::string table_name();

    tbl_sight(const named_block_list& blocks, database& db);
    ~tbl_sight() override;

    // Each takes the "sight_type" table once (through the database lock): not from a table
    // constructor.
    std::unique_ptr<i_query_sight> get_sight_query() const;
    std::unique_ptr<i_query_sight_type> get_sight_type_query() const;

private:
    srv_fld_data_file_gen type_;
    srv_fld_data_file_gen map_oid_bld_;
    srv_fld_data_file_gen info_;
    database* database_;
};

} // namespace VortData
