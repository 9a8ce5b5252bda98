#pragma once

#include "data/tables/base/srv_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "road_name": the names of roads: the dictionary's "name", optional uid columns and the
// optional texts "name_v" and "name_d". Construction throws the dictionary base's errors.
// Shared read-only; queries belong to one thread and must not outlive the table.
class tbl_road_name : public srv_dictionary_impl, public table_with_uid
{
public:
    static const std::string name_;
    static std::string table_name();

    // Texts of a row; empty for a row without a value or an absent column.
    class i_query_road_name
    {
    public:
        virtual ~i_query_road_name() = default;
        virtual std::wstring get_name(std::uint32_t row) = 0;
        virtual std::wstring get_name_v(std::uint32_t row) = 0;
        virtual std::wstring get_name_d(std::uint32_t row) = 0;
    };
    // Every row's name from row 1 on.
    class i_query_unisearch_fill
    {
    public:
        virtual ~i_query_unisearch_fill() = default;
        // False when row 1 has no name.
        virtual bool first() = 0;
        // False once past the last row.
        virtual bool next() = 0;
        virtual std::wstring get_name() = 0;
        virtual std::uint32_t current_row() = 0;
    };
    class query_road_name;
    class query_unisearch_fill;

    tbl_road_name(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_road_name> get_road_name_query() const;
    std::unique_ptr<i_query_unisearch_fill> get_unisearch_fill_query() const;

private:
    std::unique_ptr<srv_fld_data_file_gen> name_v_, name_d_;
};

} // namespace VortData
