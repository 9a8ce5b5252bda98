#pragma once

#include "data/tables/base/srv_dictionary_impl.h"

#include <string>

namespace VortData {

class database;

// "plusone_type": the dictionary of the kinds of plus-one entries; the plus-one links store its
// rows. No prerequisites; shared and failing like every dictionary.
class tbl_plusone_type : public srv_dictionary_impl
{
public:
    static const std::string name_;
    static std::string table_name();

    tbl_plusone_type(const named_block_list& blocks, database& db);
};

} // namespace VortData
