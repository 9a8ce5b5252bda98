#pragma once

#include "data/query/cache_buffer.h"
#include "data/query/keyed_entry_table.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace VortData {

// A search over one keyed entry table that remembers the entry it found last. Copies share
// the entry cache and keep their own current entry; one thread at a time.
// Read failures throw "Read beyond end of file (probably truncated).".
class entry_locator
{
public:
    explicit entry_locator(const keyed_entry_table& table);

    // The offset of an entry whose key is the greatest not above `key` (entry 0 for a key
    // below the first key; the sentinel for a key at or above the last key or when first and
    // last key are equal). That entry becomes the current one.
    std::uint32_t locate(std::uint32_t key);
    // The key of the entry at `offset`, read through the entry cache within the search bracket.
    std::uint32_t key_at(std::uint32_t offset)
    {
        // A table in memory is read in place, with the same bounds as a read through the window.
        if (memory_ != nullptr) {
            if (std::uint64_t(offset) + 4 > memory_size_)
                throw_read_beyond_end();
            return read_le32(memory_ + offset);
        }
        return key_through_cache(offset);
    }
    // A hint before locate(key) on a table in memory: starts loading the entry that the search
    // reads first, so that several locators can wait for memory at once. Reads nothing.
    void prefetch(std::uint32_t key) const
    {
        if (memory_ == nullptr || in_current_entry(key) || key <= first_key_ || key >= last_key_)
            return;
        const double guess = double(key - first_key_) * offset_per_key_;
        __builtin_prefetch(memory_ + round_down(std::min(std::uint32_t(guess), last_offset_)));
    }
    // True when current key <= key < the key of the entry after the current one.
    bool in_current_entry(std::uint32_t key) const { return current_key_ <= key && key < next_key_; }

    bool is_sentinel(std::uint32_t offset) const { return offset >= last_offset_; }
    std::uint32_t entry_size() const { return entry_size_; }
    std::uint32_t last_offset() const { return last_offset_; }
    std::uint32_t first_key() const { return first_key_; }
    std::uint32_t last_key() const { return last_key_; }
    std::uint32_t current_offset() const { return current_offset_; }
    std::uint32_t current_key() const { return current_key_; }
    std::uint32_t next_key() const { return next_key_; }

protected:
    void set_current(std::uint32_t offset, std::uint32_t key, std::uint32_t next_key);
    // Reads `count` bytes of the table at `offset` into `out` with the given window rule.
    template <class Rule>
    void read_entries(std::uint32_t offset, void* out, std::uint32_t count, Rule&& rule)
    {
        cache_->read(view_, offset, out, count, rule);
    }
    std::uint32_t round_down(std::uint32_t offset) const
    {
        return entry_mask_ != 0 ? offset & ~entry_mask_ : offset - offset % entry_size_;
    }

private:
    std::uint32_t key_through_cache(std::uint32_t offset);
    std::uint32_t search(std::uint32_t key);
    std::uint32_t interpolate(std::uint32_t key, std::uint32_t low_key, std::uint32_t high_key);
    std::uint32_t probe(std::uint32_t key, std::uint32_t low_key, std::uint32_t high_key) const;
    std::uint32_t walk_forward(std::uint32_t from, std::uint32_t key);

    byte_view view_;
    std::shared_ptr<cache_buffer<unsigned int>> cache_;
    const unsigned char* memory_;   // the view's bytes when they are in memory, else null
    std::uint32_t memory_size_;
    std::uint32_t entry_size_;
    std::uint32_t entry_mask_;   // entry_size_ - 1 when that is a power of two, else 0
    std::uint32_t reach_;
    std::uint32_t low_ = 0;
    std::uint32_t high_;
    std::uint32_t last_offset_;
    std::uint32_t first_key_;
    std::uint32_t last_key_;
    std::uint32_t current_offset_ = 0;
    std::uint32_t current_key_;
    std::uint32_t next_key_;
    double offset_per_key_;   // of the whole table, for the first guess of a search over all of it
};

} // namespace VortData
