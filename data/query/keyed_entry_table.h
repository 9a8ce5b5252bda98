#pragma once

#include "data/query/byte_view.h"

#include <cstdint>

namespace VortData {

// A keyed entry table ("dir", "idir", "xdir"): entries of entry_size bytes whose first four
// bytes are a little-endian key, keys not decreasing, the last entry a sentinel. Immutable
// after construction; safe to share between threads.
// Throws tstd::umsgexception "invalid directory size" when the view is empty or not a whole
// number of entries, and "Read beyond end of file (probably truncated)." when the first or last
// key cannot be read. The entries are held in memory, so that a search reads no file: in place
// in a mapped file, else copied once here (no more bytes than the file holds, as its last key
// was read).
class keyed_entry_table
{
public:
    keyed_entry_table(const byte_view& view, std::uint32_t entry_size);

    const byte_view& view() const { return view_; }
    std::uint32_t entry_size() const { return entry_size_; }
    std::uint32_t last_offset() const { return last_offset_; }
    std::uint32_t first_key() const { return first_key_; }
    std::uint32_t last_key() const { return last_key_; }
    // last_offset() / (last_key() - first_key()), 0 when the keys do not rise.
    double offset_per_key() const { return offset_per_key_; }

private:
    byte_view view_;
    std::uint32_t entry_size_;
    std::uint32_t last_offset_;
    std::uint32_t first_key_ = 0;
    std::uint32_t last_key_ = 0;
    double offset_per_key_ = 0;
};

// The little-endian 32-bit word at `bytes`.
inline std::uint32_t read_le32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

} // namespace VortData
