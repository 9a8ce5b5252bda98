#pragma once

#include "data/tables/map/map_link_table.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>
#include <vector>

namespace VortData {

class database;

// "map_sel_forw": the objects selected on the map in place of a listed one. Columns
// "src_map_oid" (index), "src_map_layer_id", "dst_map_oid", "dst_map_layer_id", all mandatory.
// Shared read-only; queries belong to one thread and must not outlive the table.
class tbl_map_sel_forw : public map_link_table<3>
{
public:
    static const std::string name_;

    // The rows of one source map oid. Getters only after select or next returned true.
    class i_query_map_to_map
    {
    public:
        virtual ~i_query_map_to_map() = default;
        virtual bool select(std::uint32_t src_map_oid) = 0;
        virtual std::uint32_t get_src_map_layer_id() = 0;
        virtual std::uint32_t get_dst_map_oid() = 0;
        virtual std::uint32_t get_dst_map_layer_id() = 0;
        virtual bool next() = 0;
    };
    class query_map_to_map;

    tbl_map_sel_forw(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_map_to_map> get_map_to_map_query() const;

    // `keys` in ascending (map oid, layer id) order, each replaced by all its destinations in
    // row order or kept when it has none; without a query the list comes back unchanged.
    static std::vector<map_object_key> forward(i_query_map_to_map* query, const std::vector<map_object_key>& keys);
};

} // namespace VortData
