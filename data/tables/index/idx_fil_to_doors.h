#pragma once

#include "data/query/srv_idx_impl.h"
#include "data/unicore/type_tag.h"

#include <string>

namespace VortData {

// The index "fil_to_doors": filial to its door entries. Needs no table besides its own
// block. Shared read-only like every index; opened by the database's table getter.
class idx_fil_to_doors : public srv_idx_impl
{
public:
    static std::string name_;

    // The database is not kept.
    idx_fil_to_doors(const named_block_list& index_block, database& db);
    ~idx_fil_to_doors() override;

    static bool check_prerequisites(const database& db);
};

} // namespace VortData
