#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "building": per building row its post index, name and purpose (rows of "bld_name" and
// "bld_purpose") and an optional link; a map object leads to its row through the index
// "map_to_building", without which the table is absent. Construction throws
// std::runtime_error "unavailable part requested: " + a missing mandatory column. Shared
// read-only; queries belong to one thread and must not outlive the table or its database.
class tbl_building : public table_base
{
public:
    static const std::string name_;
    static bool check_prerequisites(const database& db);

    // Opens nothing until an operation needs it.
    class i_query_building_info
    {
    public:
        virtual ~i_query_building_info() = default;
        // The building row of a map object; 0 without the index or an entry.
        virtual std::uint32_t find_building(std::uint32_t map_oid) = 0;
        // Null when the row cannot be reached; valid until the next call.
        virtual const wchar_t* post_index(std::uint32_t row) = 0;
        // The dictionary text; empty without the dictionary, for key 0 or an unreachable row.
        virtual const std::wstring& name(std::uint32_t row) = 0;
        virtual const std::wstring& purpose(std::uint32_t row) = 0;
        // Null without the column or when the row cannot be reached.
        virtual const wchar_t* inet_providers_cmp_link(std::uint32_t row) = 0;
    };
    class query_building_info;

    // The texts of the building of a map object; all empty when it has none.
    struct building_texts
    {
        building_texts(const tbl_building& table, std::uint32_t map_oid);
        std::wstring post_index, name, purpose, link;
    };

    tbl_building(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_building_info> get_building_info_query() const;

private:
    database* database_;
    srv_fld_data_file_gen post_index_, purpose_, name_column_;
    std::unique_ptr<srv_fld_data_file_gen> inet_providers_cmp_link_;
};

} // namespace VortData
