#pragma once

#include "data/tables/map/map_link_table.h"
#include "data/tables/base/object_uid.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "map_to_object": map objects to the uid of the directory object each shows. Columns
// "map_oid" (index), "map_layer_id", "dir_object_gtk", "dir_object_pk", all mandatory. Shared
// read-only; queries belong to one thread and must not outlive the table.
class tbl_map_to_object : public map_link_table<3>
{
public:
    static const std::string name_;

    // The rows of one map oid. Getters only after select or next returned true.
    class i_query_map_to_object
    {
    public:
        virtual ~i_query_map_to_object() = default;
        virtual bool select(std::uint32_t map_oid) = 0;
        virtual std::uint32_t get_map_layer_id() = 0;
        virtual std::uint32_t get_dir_object_gtk() = 0;
        virtual std::uint32_t get_dir_object_pk() = 0;
        virtual bool next() = 0;
    };
    // Every row in row order. Getters only after first or next returned true.
    class i_sequential_query
    {
    public:
        virtual ~i_sequential_query() = default;
        virtual bool first() = 0;
        virtual bool next() = 0;
        virtual std::uint32_t get_map_layer_id() = 0;
        virtual std::uint32_t get_map_oid() = 0;
        virtual std::uint32_t get_dir_object_gtk() = 0;
        virtual std::uint32_t get_dir_object_pk() = 0;
    };
    class query_map_to_object;
    class sequential_query;

    tbl_map_to_object(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_map_to_object> get_map_to_object_query() const;
    std::unique_ptr<i_sequential_query> get_sequential_query() const;

    // The uid of the directory object that `key` shows: the first row of the map oid with the
    // key's layer id decides; {0, 0} when none has it.
    static object_uid dir_object_of(i_query_map_to_object& query, const map_object_key& key);
};

} // namespace VortData
