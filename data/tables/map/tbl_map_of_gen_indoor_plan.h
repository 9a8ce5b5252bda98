#pragma once

#include "data/tables/map/map_link_table.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "map_of_gen_indoor_plan": map objects of the generalized indoor plans. Columns "map_oid"
// (index), "map_layer_id", "building_map_oid", all mandatory. Shared read-only; queries belong
// to one thread and must not outlive the table.
class tbl_map_of_gen_indoor_plan : public map_link_table<2>
{
public:
    static const std::string name_;

    // The rows of one map oid. Getters only after select or next returned true.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual bool select(std::uint32_t map_oid) = 0;
        virtual std::uint32_t get_map_layer_id() = 0;
        virtual std::uint32_t get_building_map_oid() = 0;
        virtual bool next() = 0;
    };
    class query;

    tbl_map_of_gen_indoor_plan(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query> get_query() const;

    // Whether `key` has a row with its layer id; false without a query (no table).
    static bool is_on_plan(i_query* query, const map_object_key& key);
};

} // namespace VortData
