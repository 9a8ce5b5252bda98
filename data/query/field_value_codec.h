#pragma once

#include "data/query/field_data_stream.h"
#include "data/query/pooled_object.h"

#include <cstdint>
#include <vector>

namespace VortData {

// How each value type of a column is stored in "data": decode reads one value at the stream's
// position into the reader's storage, skip moves past one. Text and byte-string values are
// descrambled with text_scramble_key. Failures are the stream's, plus "invalid wide string
// format" for wide texts.
template <class T>
struct field_value_codec;

// A decoded text held by a reader, zero-terminated; a copy points at its own characters.
template <class Char>
struct text_storage
{
    text_storage() = default;
    text_storage(const text_storage& other) : chars(other.chars), text(chars.data()) {}
    text_storage& operator=(const text_storage& other)
    {
        chars = other.chars;
        text = chars.data();
        return *this;
    }

    pooled_vector<Char> chars{Char(0)};
    pooled_vector<unsigned char> bytes; // the stored bytes of a wide text while it is decoded
    const Char* text = chars.data();
};

template <>
struct field_value_codec<unsigned int>
{
    using storage = unsigned int;
    static constexpr std::uint32_t fixed_size = 0;
    static constexpr bool by_row = false;
    static void decode(field_data_stream& s, std::uint32_t, storage& out) { out = s.read_uint(); }
    static void skip(field_data_stream& s) { s.skip_uint(); }
    static unsigned int get(const storage& v) { return v; }
    static const unsigned int* ptr(const storage& v) { return &v; }
};

template <>
struct field_value_codec<int>
{
    using storage = int;
    static constexpr std::uint32_t fixed_size = 4;
    static constexpr bool by_row = false;
    static void decode(field_data_stream& s, std::uint32_t, storage& out);
    static void skip(field_data_stream& s) { s.skip(fixed_size); }
    static int get(const storage& v) { return v; }
    static const int* ptr(const storage& v) { return &v; }
};

template <>
struct field_value_codec<bool>
{
    using storage = bool;
    static constexpr std::uint32_t fixed_size = 1;
    static constexpr bool by_row = false;
    static void decode(field_data_stream& s, std::uint32_t, storage& out);
    static void skip(field_data_stream& s) { s.skip(fixed_size); }
    static bool get(const storage& v) { return v; }
    static const bool* ptr(const storage& v) { return &v; }
};

// A text, stored scrambled behind its byte length; decoded by the specialisations below.
template <class Char>
struct text_codec
{
    using storage = text_storage<Char>;
    static constexpr std::uint32_t fixed_size = 0;
    static constexpr bool by_row = false;
    static void skip(field_data_stream& s) { s.skip(s.read_uint(text_scramble_key)); }
    static const Char* get(const storage& v) { return v.text; }
    static const Char* const* ptr(const storage& v) { return &v.text; }
};

// A wide text: byte length B, then (within B) character count N, N low bytes and optionally
// the run-coded high-byte table.
template <>
struct field_value_codec<const wchar_t*> : text_codec<wchar_t>
{
    static void decode(field_data_stream& s, std::uint32_t, storage& out);
};

// A narrow text: a length n and n bytes.
template <>
struct field_value_codec<const char*> : text_codec<char>
{
    static void decode(field_data_stream& s, std::uint32_t, storage& out);
};

// A byte string: the whole segment of its row (one row per segment); found by row, so
// skipping moves nothing.
template <>
struct field_value_codec<std::vector<unsigned char>>
{
    using storage = std::vector<unsigned char>;
    static constexpr std::uint32_t fixed_size = 0;
    static constexpr bool by_row = true;
    static void decode(field_data_stream& s, std::uint32_t row, storage& out);
    static void skip(field_data_stream&) {}
    static const storage& get(const storage& v) { return v; }
    static const storage* ptr(const storage& v) { return &v; }
};

// Decodes the N, low bytes and high-byte runs of a wide text held in `bytes` (B bytes,
// already descrambled) into `out`, zero-terminated. Throws "invalid wide string format".
void decode_wide_text(const unsigned char* bytes, std::uint32_t size, pooled_vector<wchar_t>& out);

} // namespace VortData
