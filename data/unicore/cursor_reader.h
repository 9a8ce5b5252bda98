#pragma once

#include "data/unicore/prefix_uint.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace unicore {

extern const char* const kReadBeyondEnd;
extern const char* const kInvalidWideString;   // "invalid wide string format"

// The decoders every cursor offers, over the cursor's own `fetch(buffer, n)` (up to n bytes at
// the current position, no advance) and `available()` (bytes left). A failed read leaves the
// position advanced past what was read. Allocations never exceed the bytes left to read.
template <class Derived>
class cursor_reader
{
public:
    std::uint32_t pos() const { return pos_; }

    // Exactly n bytes, else "Read beyond end of file (probably truncated).".
    void read(void* buffer, std::size_t n)
    {
        const std::size_t got = self().fetch(buffer, n);
        pos_ += static_cast<std::uint32_t>(got);
        if (got != n) {
            throw std::runtime_error(kReadBeyondEnd);
        }
    }

    std::uint32_t read_uint()
    {
        unsigned char bytes[9];
        read(bytes, 1);
        const std::size_t extra = prefix_uint_extra_bytes(bytes[0]);
        read(bytes + 1, extra);
        return decode_prefix_uint(bytes, 1 + extra);
    }

    // Four bytes, little-endian.
    std::uint32_t read_u32()
    {
        unsigned char b[4];
        read(b, 4);
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
               std::uint32_t(b[3]) << 24;
    }

    // A prefix-length byte count, then that many bytes as they are.
    std::string read_string() { return read_bytes(read_uint()); }

    // A run-coded wide string: low-byte plane, then optional run-coded high bytes.
    std::wstring read_wstring()
    {
        const std::uint64_t extent = read_uint();
        if (extent == 0) {
            return std::wstring();
        }
        const std::uint64_t start = pos_;
        const std::uint32_t count = read_uint();
        if (count == 0 || count > extent) {
            throw std::runtime_error(kInvalidWideString);
        }
        const std::string low = read_bytes(count);
        std::wstring text(low.size(), L'\0');
        for (std::size_t i = 0; i < low.size(); ++i) {
            text[i] = static_cast<wchar_t>(static_cast<unsigned char>(low[i]));
        }
        if (pos_ < start + extent) {
            read_high_bytes(text);
        }
        if (pos_ != start + extent) {
            throw std::runtime_error(kInvalidWideString);
        }
        return text;
    }

protected:
    std::uint32_t pos_ = 0;

private:
    Derived& self() { return static_cast<Derived&>(*this); }

    // n bytes into a string sized only after the source proved it holds them.
    std::string read_bytes(std::uint32_t n)
    {
        if (n == 0) {
            return std::string();
        }
        const std::uint64_t left = self().available();
        if (n > left) {
            pos_ += static_cast<std::uint32_t>(left);
            throw std::runtime_error(kReadBeyondEnd);
        }
        std::string bytes(n, '\0');
        read(&bytes[0], n);
        return bytes;
    }

    void read_high_bytes(std::wstring& text)
    {
        const std::uint32_t table_size = read_uint();
        if (table_size == 0) {
            throw std::runtime_error(kInvalidWideString);
        }
        const std::string table = read_bytes(table_size);
        std::size_t next = 0;
        std::size_t remaining = text.size();
        while (remaining != 0) {
            const std::uint32_t code = read_uint();
            std::size_t run = code / table_size;
            const wchar_t high = static_cast<wchar_t>(static_cast<unsigned char>(table[code % table_size]) << 8);
            if (run == 0) {
                run = remaining;
            } else if (run > remaining) {
                throw std::runtime_error(kInvalidWideString);
            }
            if (high != 0) {
                for (std::size_t i = next; i < next + run; ++i) {
                    text[i] |= high;
                }
            }
            next += run;
            remaining -= run;
        }
    }
};

} // namespace unicore
