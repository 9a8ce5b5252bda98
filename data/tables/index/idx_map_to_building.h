#pragma once

#include "data/query/srv_idx_impl.h"
#include "data/unicore/type_tag.h"

#include <string>

namespace VortData {

// The index "map_to_building": map object to its building rows. Needs no table besides its own
// block. Shared read-only like every index; opened by the database's table getter.
class idx_map_to_building : public srv_idx_impl
{
public:
    static std::string name_;

    // The database is not kept.
    idx_map_to_building(const named_block_list& index_block, database& db);
    ~idx_map_to_building() override;

    static bool check_prerequisites(const database& db);
};

} // namespace VortData
