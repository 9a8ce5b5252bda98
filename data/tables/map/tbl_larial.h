#pragma once

#include "data/tables/base/srv_map_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"
#include "data/unicore/type_tag.h"

#include <string>

namespace VortData {

class database;

// "larial": the named areas of the map layer "UMLRLREG": the map dictionary's "name" and
// "map_oid" and optional uid columns; read through the dictionary queries. Construction throws
// the dictionary base's errors. Shared read-only.
class tbl_larial : public srv_map_dictionary_impl, public table_with_uid
{
public:
    static const std::string name_;
    static std::string table_name();

    tbl_larial(const named_block_list& blocks, database& db);
};

} // namespace VortData
