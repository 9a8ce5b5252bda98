#pragma once

#include "data/container/database.h"
#include "data/query/srv_idx_impl.h"

#include <type_traits>

namespace VortData {

// What table_getter<X> answers: a srv_idx_impl for an index class, a table_base otherwise.
template <class X>
using table_getter_result =
    typename std::conditional<std::is_base_of<srv_idx_impl, X>::value, srv_idx_impl, table_base>::type;

// A plain function (its address fills the uid search lists) answering db->get_table<X>():
// the shared object, or null when X is not available in this data file.
template <class X>
table_getter_result<X>* table_getter(database* db)
{
    return db->get_table<X>();
}

} // namespace VortData
