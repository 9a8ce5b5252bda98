#pragma once

#include "data/tables/map/map_link_table.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>
#include <vector>

namespace VortData {

class database;

// "map_to_doors": a building's map object to the map oids of its doors, one row per door.
// Columns "obj_map_oid" (index), "obj_layer_id", "door_map_oid", all mandatory. Shared
// read-only; queries belong to one thread and must not outlive the table.
class tbl_map_to_doors : public map_link_table<2>
{
public:
    static const std::string name_;

    // The rows of one building map oid. Getters only after select or next returned true.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual bool select(std::uint32_t obj_map_oid) = 0;
        virtual bool next() = 0;
        virtual std::uint32_t get_obj_layer_id() = 0;
        virtual std::uint32_t get_door_map_oid() = 0;
    };
    class query;

    tbl_map_to_doors(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query> get_query() const;

    // Whether the building `key` has a door row with its layer id.
    static bool has_doors(i_query& query, const map_object_key& key);
    // The door map oids of the building `key` in row order (unsorted); empty for none.
    static std::vector<std::uint32_t> doors_of(i_query& query, const map_object_key& key);
};

} // namespace VortData
