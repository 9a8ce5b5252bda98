#include "data/query/field_value_codec.h"

#include "data/query/read_errors.h"
#include "data/unicore/prefix_uint.h"

#include <algorithm>

namespace VortData {

namespace {

// A prefix-length integer inside a wide text; running out of the text's bytes means the text's
// extent is wrong.
std::uint32_t take_uint(const unsigned char* bytes, std::uint32_t size, std::uint32_t& pos)
{
    if (pos >= size)
        throw_invalid_wide_string();
    const std::size_t length = 1 + unicore::prefix_uint_extra_bytes(bytes[pos]);
    if (length > size - pos)
        throw_invalid_wide_string();
    const std::uint32_t value = unicore::decode_prefix_uint(bytes + pos, length);
    pos += std::uint32_t(length);
    return value;
}

void apply_high_runs(const unsigned char* bytes, std::uint32_t size, std::uint32_t& pos, pooled_vector<wchar_t>& out,
                     std::uint32_t count)
{
    const std::uint32_t table_size = take_uint(bytes, size, pos);
    if (table_size == 0 || table_size > size - pos)
        throw_invalid_wide_string();
    wchar_t fixed[64];
    std::vector<wchar_t> heap;
    wchar_t* table = fixed;
    if (table_size > 64) {
        heap.resize(table_size);
        table = heap.data();
    }
    for (std::uint32_t j = 0; j < table_size; ++j)
        table[j] = static_cast<wchar_t>(bytes[pos + j] << 8);
    pos += table_size;
    std::uint32_t remaining = count, next = 0;
    while (remaining > 0) {
        const std::uint32_t code = take_uint(bytes, size, pos);
        std::uint32_t run = code / table_size;
        const wchar_t high = table[code % table_size];
        if (run == 0)
            run = remaining;
        if (run > remaining)
            throw_invalid_wide_string();
        if (high != 0)
            for (std::uint32_t i = 0; i < run; ++i)
                out[next + i] |= high;
        next += run;
        remaining -= run;
    }
}

} // namespace

void decode_wide_text(const unsigned char* bytes, std::uint32_t size, pooled_vector<wchar_t>& out)
{
    std::uint32_t pos = 0;
    const std::uint32_t count = take_uint(bytes, size, pos);
    if (count == 0 || count > size || count > size - pos)
        throw_invalid_wide_string();
    out.reserve(std::size_t(count) + 1);   // with room for the terminator
    out.assign(bytes + pos, bytes + pos + count);
    pos += count;
    if (pos < size)
        apply_high_runs(bytes, size, pos, out, count);
    if (pos != size)
        throw_invalid_wide_string();
    out.push_back(L'\0');
}

void field_value_codec<int>::decode(field_data_stream& s, std::uint32_t, storage& out)
{
    unsigned char bytes[4];
    s.read(bytes, 4);
    out = static_cast<int>(read_le32(bytes));
}

void field_value_codec<bool>::decode(field_data_stream& s, std::uint32_t, storage& out)
{
    unsigned char byte;
    s.read(&byte, 1);
    out = byte != 0;
}

void field_value_codec<const wchar_t*>::decode(field_data_stream& s, std::uint32_t, storage& out)
{
    const std::uint32_t size = s.read_uint(text_scramble_key);
    if (size == 0) {
        out.chars.assign(1, L'\0');
    } else {
        if (size > s.remaining())
            throw_read_beyond_end();
        out.bytes.resize(size);
        s.read_xor(out.bytes.data(), size, text_scramble_key);
        decode_wide_text(out.bytes.data(), size, out.chars);
    }
    out.text = out.chars.data();
}

void field_value_codec<const char*>::decode(field_data_stream& s, std::uint32_t, storage& out)
{
    const std::uint32_t size = s.read_uint(text_scramble_key);
    if (size > s.remaining())
        throw_read_beyond_end();
    out.chars.resize(std::size_t(size) + 1);
    s.read_xor(reinterpret_cast<unsigned char*>(out.chars.data()), size, text_scramble_key);
    out.chars[size] = '\0';
    out.text = out.chars.data();
}

void field_value_codec<std::vector<unsigned char>>::decode(field_data_stream& s, std::uint32_t row, storage& out)
{
    segment_index& segments = s.segments();
    if (!segments.in_current_entry(row))
        segments.find_segment(row);
    const std::uint32_t start = segments.segment_start();
    const std::uint32_t end = segments.segment_end();
    s.set_position(start);
    if (end - start > s.remaining())
        throw_read_beyond_end();
    out.resize(end - start);
    s.read_xor(out.data(), end - start, text_scramble_key);
}

} // namespace VortData
