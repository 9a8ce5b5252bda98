#include "data/container/named_block_list.h"

#include "data/unicore/memory_cursor.h"
#include "data/unicore/view_cursor.h"

#include <algorithm>
#include <stdexcept>

namespace VortData {

std::string unavailable_part_message(const std::string& name)
{
    return "unavailable part requested: " + name;
}

named_block_list::named_block_list(const unicore::data_view& view)
{
    unicore::view_cursor cursor(view);
    const std::uint32_t entries_size = cursor.read_uint();
    if (entries_size == 0) {
        return;
    }
    // The entry list must lie inside the view before it is fetched.
    const unicore::data_view entries_view = view.sub_view(cursor.pos(), entries_size);
    std::vector<unsigned char> entries(entries_size, 0);
    if (entries_view.read_at(0, entries.data(), entries.size()) != entries.size()) {
        throw std::runtime_error(unicore::kReadBeyondEnd);
    }
    std::uint64_t block_pos = std::uint64_t(cursor.pos()) + entries_size;
    unicore::memory_cursor entry(entries);
    do {
        std::string name = entry.read_string();
        const std::uint32_t block_size = entry.read_uint();
        blocks_.emplace_back(new named_block{std::move(name), view.sub_view(block_pos, block_size)});
        block_pos += block_size;
    } while (entry.pos() < entries_size);
    std::sort(blocks_.begin(), blocks_.end(),
              [](const std::unique_ptr<named_block>& a, const std::unique_ptr<named_block>& b) {
                  return a->name < b->name;
              });
}

const named_block* named_block_list::find(const std::string& name) const
{
    const auto it = std::lower_bound(blocks_.begin(), blocks_.end(), name,
                                     [](const std::unique_ptr<named_block>& block, const std::string& key) {
                                         return block->name < key;
                                     });
    return it != blocks_.end() && (*it)->name == name ? it->get() : nullptr;
}

const named_block& named_block_list::get(const std::string& name) const
{
    const named_block* block = find(name);
    if (block == nullptr) {
        throw std::runtime_error(unavailable_part_message(name));
    }
    return *block;
}

} // namespace VortData
