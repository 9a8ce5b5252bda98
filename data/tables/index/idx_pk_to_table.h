#pragma once

#include "data/query/srv_idx_impl.h"
#include "data/unicore/type_tag.h"

#include <string>

namespace VortData {

// The primary-key index of table class T (block "pk_to_" + T::table_name()): a "uid_pk" value
// to the rows of T that carry it, in stored order. Has no prerequisites: it opens whenever its
// block exists. Read-only after construction and shared by all threads; opened by the
// database's table getter. Construction throws like srv_idx_impl.
template <class T>
class idx_pk_to_table : public srv_idx_impl
{
public:
    static const std::string name_;

    explicit idx_pk_to_table(const named_block_list& index_block) : srv_idx_impl(index_block) {}
    ~idx_pk_to_table() override = default;
};

template <class T>
const std::string idx_pk_to_table<T>::name_ = "pk_to_" + T::table_name();

} // namespace VortData
