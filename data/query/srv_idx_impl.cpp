#include "data/query/srv_idx_impl.h"

#include "data/query/qit_index_lookup.h"

namespace VortData {

srv_idx_impl::srv_idx_impl(const named_block_list& index_block) : data_file_(index_block) {}

srv_idx_impl::srv_idx_impl(const byte_view& xdir, const byte_view& data) : data_file_(xdir, data) {}

std::unique_ptr<std::vector<unsigned int>> srv_idx_impl::lookup_all(std::uint32_t key) const
{
    qit_index_lookup lookup(*this);
    if (!lookup.find(key))
        return nullptr;
    std::unique_ptr<std::vector<unsigned int>> values(new std::vector<unsigned int>());
    values->reserve(16);
    values->push_back(lookup.value());
    while (lookup.next())
        values->push_back(lookup.value());
    return values;
}

unsigned int srv_idx_impl::count(std::uint32_t key) const
{
    qit_index_lookup lookup(*this);
    if (!lookup.find(key))
        return 0;
    unsigned int n = 1;
    while (lookup.next())
        ++n;
    return n;
}

} // namespace VortData
