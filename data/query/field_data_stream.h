#pragma once

#include "data/query/cache_buffer.h"
#include "data/query/segment_index.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace VortData {

// The one-byte constant that every byte of a stored text or byte-string value (its length
// prefixes included) is XOR-ed with.
constexpr unsigned char text_scramble_key = 0xA5;

// A reading position in a column's value stream ("data") with its segment index and shared
// value cache. Every read first steps the segment index to the segment holding the position.
// One thread at a time; copies share the caches and keep their own position.
// Throws "Read beyond end of file (probably truncated).", "invalid compressed integral
// format" and "integer overflow" (std::overflow_error).
class field_data_stream
{
public:
    field_data_stream(const keyed_entry_table& dir, const byte_view& data, std::uint32_t cache_size);

    std::uint32_t position() const { return position_; }
    // Moves the position; the next refill of the value cache after such a jump loads only the
    // segment it lands in, so that random seeks read little.
    void set_position(std::uint32_t position)
    {
        position_ = position;
        sought_ = true;
    }
    std::uint32_t data_size() const { return data_.size(); }
    // A hint: starts loading the data at the position when it lies in memory. Reads nothing.
    void prefetch() const
    {
        if (memory_ != nullptr && position_ < memory_size_)
            __builtin_prefetch(memory_ + position_);
    }
    // Bytes from the position to the end of the data.
    std::uint32_t remaining() const { return position_ < data_.size() ? data_.size() - position_ : 0; }
    segment_index& segments() { return segments_; }
    const segment_index& segments() const { return segments_; }

    void read(void* out, std::uint32_t count)
    {
        if (const unsigned char* bytes = in_window(count)) {
            std::memcpy(out, bytes, count);
            position_ += count;
            return;
        }
        read_through_cache(out, count);
    }
    // Reads `count` bytes and XORs each with `key`.
    void read_xor(unsigned char* out, std::uint32_t count, unsigned char key)
    {
        if (const unsigned char* bytes = in_window(count)) {
            for (std::uint32_t i = 0; i < count; ++i)
                out[i] = bytes[i] ^ key;
            position_ += count;
            return;
        }
        read_through_cache(out, count);
        for (std::uint32_t i = 0; i < count; ++i)
            out[i] ^= key;
    }
    // A prefix-length integer whose bytes are stored XOR-ed with `key`.
    std::uint32_t read_uint(unsigned char key = 0)
    {
        if (const unsigned char* bytes = in_window(1)) {
            const unsigned char first = bytes[0] ^ key;
            if (first < 0x80) {
                ++position_;
                return first;
            }
        }
        return read_long_uint(key);
    }
    // Skips one prefix-length integer by its first byte.
    void skip_uint(unsigned char key = 0)
    {
        unsigned char first;
        read_xor(&first, 1, key);
        skip(first < 0x80 ? 0 : extra_bytes(first));
    }
    // Moves the position on; fails like a read when that passes the end of the data.
    void skip(std::uint32_t count)
    {
        if (count > remaining())
            throw_read_beyond_end();
        position_ += count;
        if (position_ >= segments_.segment_end())
            segments_.follow(position_);
    }

private:
    // The `count` (> 0) bytes at the position when a read of them needs neither a step of the
    // segment index nor a refill, else null.
    const unsigned char* in_window(std::uint32_t count) const
    {
        if (count == 0 || position_ >= segments_.segment_end())
            return nullptr;
        if (memory_ != nullptr)
            return std::uint64_t(position_) + count <= memory_size_ ? memory_ + position_ : nullptr;
        return cache_->window_bytes(data_, position_, count);
    }
    void read_through_cache(void* out, std::uint32_t count);
    std::uint32_t read_long_uint(unsigned char key);
    static std::uint32_t extra_bytes(unsigned char first);

    byte_view data_;
    std::shared_ptr<cache_buffer<unsigned int>> cache_;
    const unsigned char* memory_;   // the data's bytes when they are in memory, else null
    std::uint32_t memory_size_;
    segment_index segments_;
    std::uint32_t position_ = 0;
    bool sought_ = false;   // set_position since the last refill
};

} // namespace VortData
