#pragma once

#include "data/tables/map/named_map_object_table.h"
#include "data/unicore/type_tag.h"

#include <string>

namespace VortData {

// "landmark": landmarks of the map layer "LANDMARK" with their names and descriptions.
class tbl_landmark : public named_map_object_table
{
public:
    static const std::string name_;
    static std::string table_name() { return name_; }

    using i_query_landmark = named_map_object_table::i_query;

    tbl_landmark(const named_block_list& blocks, database& db) : named_map_object_table(blocks, db) {}

    std::unique_ptr<i_query_landmark> get_landmark_query() const { return make_query(); }
};

} // namespace VortData
