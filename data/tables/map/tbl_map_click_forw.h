#pragma once

#include "data/tables/map/map_link_table.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "map_click_forw": the object a tap on a map object acts on instead. Columns "src_map_oid"
// (index), "src_map_layer_id", "dst_map_oid", "dst_map_layer_id", all mandatory. Shared
// read-only; queries belong to one thread and must not outlive the table.
class tbl_map_click_forw : public map_link_table<3>
{
public:
    static const std::string name_;

    // One lookup by full source key. Getters only after find returned true.
    class i_query_map_to_map
    {
    public:
        virtual ~i_query_map_to_map() = default;
        // The first row of the map oid whose source layer is `src_map_layer_id`.
        virtual bool find(std::uint32_t src_map_oid, std::uint32_t src_map_layer_id) = 0;
        virtual std::uint32_t get_dst_map_oid() = 0;
        virtual std::uint32_t get_dst_map_layer_id() = 0;
    };
    class query_map_to_map;

    tbl_map_click_forw(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_map_to_map> get_map_to_map_query() const;

    // The destination of `key`, or `key` itself when it has none or there is no query.
    static map_object_key forward(i_query_map_to_map* query, const map_object_key& key);
};

} // namespace VortData
