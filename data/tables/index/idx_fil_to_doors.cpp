#include "data/tables/index/idx_fil_to_doors.h"

namespace VortData {

std::string idx_fil_to_doors::name_ = "fil_to_doors";

idx_fil_to_doors::idx_fil_to_doors(const named_block_list& index_block, database&) : srv_idx_impl(index_block) {}

idx_fil_to_doors::~idx_fil_to_doors() = default;

bool idx_fil_to_doors::check_prerequisites(const database&)
{
    return true;
}

} // namespace VortData
