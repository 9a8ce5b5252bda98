#pragma once

#include "data/tables/base/srv_dictionary_impl.h"
#include "data/unicore/type_tag.h"

#include <string>

namespace VortData {

class database;

// "bld_purpose": the dictionary of building purposes; other tables store its rows. No
// prerequisites.
class tbl_bld_purpose : public srv_dictionary_impl
{
public:
    static const std::string name_;
    tbl_bld_purpose(const named_block_list& blocks, database& db);
};

} // namespace VortData
