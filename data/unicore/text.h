#pragma once

#include <string>

// Conversions between the three text encodings of the system: wide text (UTF-32 in a 32-bit
// wchar_t), UTF-8 byte strings and UTF-16 unit strings. None of them throws or fails: an
// invalid code point (a surrogate, a noncharacter, anything above 10FFFF) and every malformed
// input sequence becomes U+FFFD, except in utf16_to_utf8, whose result is empty then.
// All functions are pure and may run on any thread.
namespace unicore {

using utf16_string = std::basic_string<unsigned short>;

// True for code points that no conversion lets through: surrogates D800-DFFF, the
// noncharacters FDD0-FDEF and xxFFFE/xxFFFF, and anything from 110000 on.
bool is_invalid_code_point(unsigned long value);

// Up to the first zero character; code points above FFFF become surrogate pairs.
utf16_string utf32_to_utf16(const wchar_t* text);
// Up to the first zero unit; surrogate pairs are combined. A null pointer gives "".
std::wstring utf16_to_utf32(const unsigned short* text);
// Up to the first zero character. A null pointer gives "".
std::string utf32_to_utf8(const wchar_t* text);
// Up to the first zero byte. A null pointer gives "".
std::wstring utf8_to_utf32(const char* text);
// The whole string, embedded zero bytes included; a leading byte-order mark EF BB BF is
// skipped when the string is longer than three bytes.
std::wstring utf8_string_to_utf32(const std::string& text);
// Up to the first zero unit. Empty when any unit needed a replacement (an unpaired
// surrogate, a noncharacter): callers treat such text as unusable rather than altered.
std::string utf16_to_utf8(const utf16_string& text);

} // namespace unicore
