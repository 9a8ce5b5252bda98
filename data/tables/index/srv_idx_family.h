#pragma once

#include "data/query/srv_idx_impl.h"
#include "data/unicore/type_tag.h"

#include <string>

namespace VortData {

class database;
class named_block_list;

// The base of the index classes that add nothing to srv_idx_impl but their block name (name_)
// and their prerequisite check: the constructor the database's getter calls. The database is
// not kept. Read-only after construction and shared by all threads; throws like srv_idx_impl.
class srv_idx_family : public srv_idx_impl
{
public:
    srv_idx_family(const named_block_list& index_block, database&) : srv_idx_impl(index_block) {}
};

} // namespace VortData
