#pragma once

#include "data/tables/base/srv_alias_table_impl.h"
#include "data/unicore/type_tag.h"

#include <string>

namespace VortData {

class database;

// "larial_alias": further names of the areas of "larial", keyed by the column "larial".
// Construction throws the alias base's errors. Shared read-only.
class tbl_larial_alias : public srv_alias_table_impl
{
public:
    static const std::string name_;
    static std::string table_name();

    tbl_larial_alias(const named_block_list& blocks, database& db);
};

} // namespace VortData
