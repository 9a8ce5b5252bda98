#include "data/tables/index/idx_map_to_building.h"

namespace VortData {

std::string idx_map_to_building::name_ = "map_to_building";

idx_map_to_building::idx_map_to_building(const named_block_list& index_block, database&) : srv_idx_impl(index_block) {}

idx_map_to_building::~idx_map_to_building() = default;

bool idx_map_to_building::check_prerequisites(const database&)
{
    return true;
}

} // namespace VortData
