#pragma once

#include "data/tables/base/srv_dictionary_impl.h"
#include "data/unicore/type_tag.h"

#include <string>

namespace VortData {

class database;

// "bld_name": the dictionary of building names; other tables store its rows. No prerequisites.
class tbl_bld_name : public srv_dictionary_impl
{
public:
    static const std::string name_;
    tbl_bld_name(const named_block_list& blocks, database& db);
};

} // namespace VortData
