#include "data/unicore/text.h"

#include <cstddef>

namespace unicore {

namespace {

const unsigned long kReplacement = 0xFFFD;
const unsigned long kInvalid = 0x110000;   // stands for an unpaired surrogate or an overlong form

// Decoders walk their input and hand every code point to a sink; they return whether any
// replacement was needed. Sinks either count output units or append them.

// Hands `value` to the sink, or U+FFFD when it is no valid character.
template <class Sink>
void EmitChecked(Sink& sink, unsigned long value, bool& replaced)
{
    if (is_invalid_code_point(value)) {
        sink(kReplacement);
        replaced = true;
    } else {
        sink(value);
    }
}

template <class Sink>
bool DecodeUtf32(const wchar_t* text, Sink& sink)
{
    bool replaced = false;
    for (; *text != 0; ++text) {
        EmitChecked(sink, static_cast<unsigned long>(static_cast<unsigned int>(*text)), replaced);
    }
    return replaced;
}

bool IsHighSurrogate(unsigned short unit) { return (unit & 0xFC00) == 0xD800; }
bool IsLowSurrogate(unsigned short unit) { return (unit & 0xFC00) == 0xDC00; }

template <class Sink>
bool DecodeUtf16(const unsigned short* text, Sink& sink)
{
    bool replaced = false;
    while (*text != 0) {
        const unsigned short unit = *text++;
        unsigned long value = unit;
        if (IsHighSurrogate(unit)) {
            if (IsLowSurrogate(*text)) {
                value = 0x10000 + ((static_cast<unsigned long>(unit) & 0x3FF) << 10) + (*text & 0x3FF);
                ++text;
            } else {
                value = kInvalid;
            }
        } else if (IsLowSurrogate(unit)) {
            value = kInvalid;
        }
        EmitChecked(sink, value, replaced);
    }
    return replaced;
}

// Minimum value of a sequence of 2..6 bytes; anything below it is an overlong form.
const unsigned long kSequenceMinimum[7] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};

template <class Sink>
bool DecodeUtf8(const unsigned char* text, const unsigned char* end, Sink& sink)
{
    bool replaced = false;
    auto replace = [&]() {
        sink(kReplacement);
        replaced = true;
    };
    int expected = 0;     // continuation bytes still missing in the open sequence
    int length = 0;       // length of the open sequence
    unsigned long value = 0;
    for (; text != end; ++text) {
        const unsigned char byte = *text;
        if ((byte & 0xC0) == 0x80) {
            if (expected == 0) {
                replace();
                continue;
            }
            value = (value << 6) | (byte & 0x3F);
            if (--expected == 0)
                EmitChecked(sink, value < kSequenceMinimum[length] ? kInvalid : value, replaced);
            continue;
        }
        if (expected != 0) {
            replace();   // the open sequence ended early
            expected = 0;
        }
        if (byte < 0x80) {
            sink(byte);
        } else if (byte >= 0xFE) {
            replace();
        } else {
            length = byte >= 0xFC ? 6 : byte >= 0xF8 ? 5 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            expected = length - 1;
            value = byte & (0x7F >> length);
        }
    }
    if (expected != 0)
        replace();
    return replaced;
}

struct Utf8Counter
{
    std::size_t size = 0;
    void operator()(unsigned long v) { size += v < 0x80 ? 1 : v < 0x800 ? 2 : v < 0x10000 ? 3 : 4; }
};

struct Utf8Writer
{
    std::string& out;
    void operator()(unsigned long v)
    {
        if (v < 0x80) {
            out += static_cast<char>(v);
        } else if (v < 0x800) {
            out += static_cast<char>(0xC0 | (v >> 6));
            out += static_cast<char>(0x80 | (v & 0x3F));
        } else if (v < 0x10000) {
            out += static_cast<char>(0xE0 | (v >> 12));
            out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (v & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (v >> 18));
            out += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (v & 0x3F));
        }
    }
};

struct Utf16Counter
{
    std::size_t size = 0;
    void operator()(unsigned long v) { size += v < 0x10000 ? 1 : 2; }
};

struct Utf16Writer
{
    utf16_string& out;
    void operator()(unsigned long v)
    {
        if (v < 0x10000) {
            out += static_cast<unsigned short>(v);
        } else {
            out += static_cast<unsigned short>(0xD800 | ((v - 0x10000) >> 10));
            out += static_cast<unsigned short>(0xDC00 | (v & 0x3FF));
        }
    }
};

struct Utf32Counter
{
    std::size_t size = 0;
    void operator()(unsigned long) { ++size; }
};

struct Utf32Writer
{
    std::wstring& out;
    void operator()(unsigned long v) { out += static_cast<wchar_t>(v); }
};

// Two passes over the same input: the first computes the exact output length, the second
// writes into the reserved result. Returns whether any replacement happened.
template <class Out, class Counter, class Writer, class Decode>
bool Convert(Out& out, Decode decode)
{
    Counter counter;
    decode(counter);
    out.reserve(counter.size);
    Writer writer{out};
    return decode(writer);
}

std::wstring Utf8RangeToUtf32(const unsigned char* begin, const unsigned char* end)
{
    std::wstring out;
    Convert<std::wstring, Utf32Counter, Utf32Writer>(
        out, [&](auto& sink) { return DecodeUtf8(begin, end, sink); });
    return out;
}

} // namespace

bool is_invalid_code_point(unsigned long value)
{
    return (value & 0xFFFE) == 0xFFFE || value >= 0x110000 || (value >= 0xFDD0 && value <= 0xFDEF)
        || (value >= 0xD800 && value <= 0xDFFF);
}

utf16_string utf32_to_utf16(const wchar_t* text)
{
    utf16_string out;
    if (text != nullptr)
        Convert<utf16_string, Utf16Counter, Utf16Writer>(
            out, [&](auto& sink) { return DecodeUtf32(text, sink); });
    return out;
}

std::wstring utf16_to_utf32(const unsigned short* text)
{
    std::wstring out;
    if (text != nullptr)
        Convert<std::wstring, Utf32Counter, Utf32Writer>(
            out, [&](auto& sink) { return DecodeUtf16(text, sink); });
    return out;
}

std::string utf32_to_utf8(const wchar_t* text)
{
    std::string out;
    if (text != nullptr)
        Convert<std::string, Utf8Counter, Utf8Writer>(
            out, [&](auto& sink) { return DecodeUtf32(text, sink); });
    return out;
}

std::wstring utf8_to_utf32(const char* text)
{
    if (text == nullptr)
        return std::wstring();
    const auto* begin = reinterpret_cast<const unsigned char*>(text);
    const auto* end = begin;
    while (*end != 0)
        ++end;
    return Utf8RangeToUtf32(begin, end);
}

std::wstring utf8_string_to_utf32(const std::string& text)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    if (text.size() > 3 && begin[0] == 0xEF && begin[1] == 0xBB && begin[2] == 0xBF)
        begin += 3;
    return Utf8RangeToUtf32(begin, end);
}

std::string utf16_to_utf8(const utf16_string& text)
{
    std::string out;
    if (Convert<std::string, Utf8Counter, Utf8Writer>(
            out, [&](auto& sink) { return DecodeUtf16(text.c_str(), sink); }))
        return std::string();
    return out;
}

} // namespace unicore
