#pragma once

#include "engine/io/IXMLReader.h"
#include "engine/io/tmString.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {
namespace collada {

// The pull reader every COLLADA element reads itself from (UTF-8 text).
using Reader = tml::IXMLReaderUTF8;
// Every string the COLLADA reader keeps.
using String = tme::string<char>;

// Token readers over a zero-terminated text. Each moves `cursor` past what it consumed and leaves
// it where it was when it consumed nothing. White space is exactly space, LF, CR and tab; a token
// is a run of bytes above 0x20 (UTF-8 sequences belong to tokens, control bytes end them).
void skipSpaces(const char*& cursor);
String readToken(const char*& cursor);
// True exactly for "true", "True", "TRUE" and "1"; false at the end of the text.
bool parseBoolToken(const char*& cursor);
// The reader's own single-precision decimal conversion: '.' is the decimal point whatever the
// locale, no '+' before the digits, an integer part beyond the largest float gives infinity, at
// most 16 fraction digits count (further ones are consumed), and a zero mantissa stays zero
// whatever its exponent. No number gives 0 and consumes nothing.
float parseFloatToken(const char*& cursor);
// The number above truncated toward zero, saturated at the type's bounds; NaN gives 0, and the
// unsigned reader gives 0 for every negative value.
std::int32_t parseIntToken(const char*& cursor);
std::uint32_t parseUintToken(const char*& cursor);

// Element readers: the reader stands on the element's start tag.
// The first text inside the element (the end tag is left for the caller); empty for an empty
// tag, for an element without text and at the end of the input.
String readElementText(Reader* reader);
// Up to n values of the element's text (several text nodes continue one list; child elements
// and comments are passed over), stopping on the first element end. Answers the number stored.
// A token that does not convert stores 0 (false, empty) without moving, so every remaining
// position up to n gets that value.
std::uint32_t readBoolValues(Reader* reader, std::uint32_t n, std::uint8_t* values);
std::uint32_t readIntValues(Reader* reader, std::uint32_t n, std::int32_t* values);
std::uint32_t readUintValues(Reader* reader, std::uint32_t n, std::uint32_t* values);
std::uint32_t readFloatValues(Reader* reader, std::uint32_t n, float* values);
std::uint32_t readNameValues(Reader* reader, std::uint32_t n, String* values);
// As readNameValues, one leading '#' dropped from each value.
std::uint32_t readRefValues(Reader* reader, std::uint32_t n, String* values);

// Growing forms for arrays whose declared size comes from the document: up to n values appended
// to `values`, never more than the text holds (a token that does not convert fills zeros only
// over the bytes that remain in its text). Answer the number appended.
std::uint32_t appendFloatValues(Reader* reader, std::uint32_t n, std::vector<float>& values);
std::uint32_t appendIntValues(Reader* reader, std::uint32_t n, std::vector<std::int32_t>& values);
std::uint32_t appendBoolValues(Reader* reader, std::uint32_t n, std::vector<std::uint8_t>& values);
std::uint32_t appendNameValues(Reader* reader, std::uint32_t n, std::vector<String>& values, bool dropHash);

// Passes over the whole element and leaves the reader on its end tag (nothing for an empty tag).
void skipElement(Reader* reader);

// Attribute readers: the reader stands on a start tag and does not move.
// The value without one leading '#'; empty when absent.
String readRefAttribute(Reader* reader, const char* name);
// The value as a value (empty when absent).
String readAttribute(Reader* reader, const char* name);
// strtol in base 10, saturated to 32 bits; 0 when absent or empty.
std::int32_t readIntAttribute(Reader* reader, const char* name);
// The number conversion at the value's first byte; 0 when absent or empty.
float readFloatAttribute(Reader* reader, const char* name);
// Appends one string per name of the value; control bytes separate names like white space.
void readNameListAttribute(Reader* reader, const char* name, std::vector<String>& names);

// Byte equality of a reader name (which may be null) with a name.
bool sameName(const char* readerName, const char* name);

} // namespace collada
} // namespace tmrender
} // namespace tme
