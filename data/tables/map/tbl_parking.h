#pragma once

#include "data/tables/map/named_map_object_table.h"
#include "data/unicore/type_tag.h"

#include <string>

namespace VortData {

// "parking": parkings of the map layer "UMLRPRKP" with their names and descriptions.
class tbl_parking : public named_map_object_table
{
public:
    static const std::string name_;
    static std::string table_name() { return name_; }

    using i_query_parking = named_map_object_table::i_query;

    tbl_parking(const named_block_list& blocks, database& db) : named_map_object_table(blocks, db) {}

    std::unique_ptr<i_query_parking> get_parking_query() const { return make_query(); }
};

} // namespace VortData
