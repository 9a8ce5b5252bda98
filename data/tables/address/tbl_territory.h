#pragma once

#include "data/tables/base/srv_map_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"

#include <string>

namespace VortData {

class database;

// Named territories of the city with their map objects (block "territory"): a map dictionary
// with optional uids. Needs no other table; shared and failing like every map dictionary.
class tbl_territory : public srv_map_dictionary_impl, public table_with_uid
{
public:
    static const std::string name_;
    static const std::string& table_name();

    tbl_territory(const named_block_list& blocks, database& db);
    ~tbl_territory() override;
};

} // namespace VortData
