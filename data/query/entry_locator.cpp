#include "data/query/entry_locator.h"

#include <algorithm>
#include <utility>

namespace VortData {

entry_locator::entry_locator(const keyed_entry_table& table)
    : view_(table.view()), cache_(window_for<unsigned int>(table.view())), memory_(view_.bytes()),
      memory_size_(view_.size()), entry_size_(table.entry_size()),
      entry_mask_((table.entry_size() & (table.entry_size() - 1)) == 0 ? table.entry_size() - 1 : 0), reach_(512 - 512 % table.entry_size()),
      high_(table.last_offset()), last_offset_(table.last_offset()), first_key_(table.first_key()),
      last_key_(table.last_key()), current_key_(table.first_key()),
      next_key_(table.last_offset() <= table.entry_size() ? table.last_key() : table.first_key()),
      offset_per_key_(table.offset_per_key())
{
}

void entry_locator::set_current(std::uint32_t offset, std::uint32_t key, std::uint32_t next_key)
{
    current_offset_ = offset;
    current_key_ = key;
    next_key_ = next_key;
}

std::uint32_t entry_locator::key_through_cache(std::uint32_t offset)
{
    unsigned char bytes[4];
    read_entries(offset, bytes, 4, [this](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t low = std::min(low_, a);
        const std::uint32_t high = std::max<std::uint32_t>(high_ + entry_size_, b);
        const std::uint32_t start = round_down(a);
        const std::uint64_t end = std::uint64_t(b) + (entry_size_ - b % entry_size_) % entry_size_ + reach_;
        return std::make_pair(start - low >= reach_ ? start - reach_ : low,
                              std::uint32_t(std::min<std::uint64_t>(end, high)));
    });
    return read_le32(bytes);
}

std::uint32_t entry_locator::locate(std::uint32_t key)
{
    if (key >= last_key_ || first_key_ == last_key_) {
        set_current(last_offset_, last_key_, last_key_);
        return last_offset_;
    }
    if (in_current_entry(key))
        return current_offset_;
    const std::uint32_t found = search(key);
    low_ = 0;
    high_ = last_offset_;
    const std::uint32_t next = found + entry_size_;
    set_current(found, key_at(found), next >= last_offset_ ? last_key_ : key_at(next));
    return found;
}

// Brackets the key from the remembered entry, then interpolates inside the bracket.
std::uint32_t entry_locator::search(std::uint32_t key)
{
    std::uint32_t low_key, high_key;
    if (key < current_key_) {
        low_ = 0;
        low_key = first_key_;
        if (first_key_ == current_key_ || current_offset_ == 0) {
            high_ = last_offset_;
            high_key = last_key_;
        } else {
            high_ = current_offset_;
            high_key = current_key_;
        }
    } else {
        low_ = current_key_ == next_key_ ? current_offset_ : current_offset_ + entry_size_;
        low_key = next_key_;
        high_ = last_offset_;
        high_key = last_key_;
    }
    if (key <= low_key || high_ <= low_)
        return low_;
    return interpolate(key, low_key, high_key);
}

std::uint32_t entry_locator::probe(std::uint32_t key, std::uint32_t low_key, std::uint32_t high_key) const
{
    if (high_key <= low_key || key <= low_key)
        return low_;
    const std::uint32_t span = high_ - low_;
    std::uint32_t step = span;
    if (key < high_key) {
        // floor(numerator / denominator) through a floating division, a fraction of the cost of
        // an integer one; the quotient is below 2^32, so the estimate is off by one at most.
        const std::uint64_t numerator = std::uint64_t(key - low_key) * span;
        const std::uint64_t denominator = high_key - low_key;
        // A search over the whole table, the first of a fresh locator, multiplies instead.
        const bool whole = low_ == 0 && high_ == last_offset_ && low_key == first_key_ && high_key == last_key_;
        std::uint64_t quotient = whole ? std::uint64_t(double(key - low_key) * offset_per_key_)
                                       : std::uint64_t(double(numerator) / double(denominator));
        if (quotient * denominator > numerator)
            --quotient;
        else if ((quotient + 1) * denominator <= numerator)
            ++quotient;
        step = std::uint32_t(std::min<std::uint64_t>(quotient, span));
    }
    const std::uint32_t p = round_down(low_ + step);
    return std::min(std::max(p, low_), high_ - entry_size_);
}

std::uint32_t entry_locator::interpolate(std::uint32_t key, std::uint32_t low_key, std::uint32_t high_key)
{
    std::uint32_t p = probe(key, low_key, high_key);
    while (high_ - low_ > entry_size_) {
        const std::uint32_t kp = key_at(p);
        if (kp == key)
            return p;
        if (key < kp) {
            high_ = p;
            high_key = kp;
            if (high_ <= low_)
                break;
            p = probe(key, low_key, high_key);
            continue;
        }
        if (p + entry_size_ >= high_)
            return p;
        // Most guesses land on the wanted entry: the next key, in the same cache line, shows it.
        if (key_at(p + entry_size_) > key)
            return p;
        const std::uint32_t saved_low = low_;
        low_ = p;
        const std::uint32_t next = probe(key, kp, high_key);
        if (next <= p || high_key <= kp) {
            low_ = saved_low;
            return walk_forward(p, key);
        }
        low_key = kp;
        p = next;
    }
    return low_;
}

// Steps one entry at a time from the entry after `from` up to the bracket's high end.
std::uint32_t entry_locator::walk_forward(std::uint32_t from, std::uint32_t key)
{
    for (std::uint32_t q = from + entry_size_; q < high_; q += entry_size_) {
        const std::uint32_t kq = key_at(q);
        if (kq == key)
            return q;
        if (kq > key)
            return q - entry_size_;
    }
    return high_ - entry_size_;
}

} // namespace VortData
