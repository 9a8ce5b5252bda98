#pragma once

#include <tinyxml2.h>

#include <string>
#include <vector>

namespace tme {
namespace tmrender {
namespace xml_text {

// Parses a section's zero-terminated text up to its first zero byte into `document`, which the
// caller makes as XMLDocument(true, PRESERVE_WHITESPACE): entities processed, white space kept.
// Throws std::runtime_error "References section content must be null-terminated" or
// "References section xml parsing failed".
void parse(tinyxml2::XMLDocument& document, const std::vector<unsigned char>& bytes);

// An attribute as a wide string; throws std::runtime_error naming the element and attribute
// when it is missing.
std::wstring required_name(const tinyxml2::XMLElement* element, const char* attribute);
// An optional attribute as a wide string; empty when missing.
std::wstring optional_name(const tinyxml2::XMLElement* element, const char* attribute);
// "true" or "1" is true; anything else, also a missing attribute, is `missing`.
bool flag(const tinyxml2::XMLElement* element, const char* attribute, bool missing = false);
// UTF-8 text as a wide string; a leading byte-order mark is dropped.
std::wstring wide(const char* text);
// Sets `value` when the attribute reads as a float ("%f"); keeps it otherwise. True when set.
bool read_float(const tinyxml2::XMLElement* element, const char* attribute, float& value);
// Sets `value` when the attribute reads as an integer ("%d"); keeps it otherwise.
bool read_int(const tinyxml2::XMLElement* element, const char* attribute, int& value);

// Calls `visit` for each child element of that name, in document order; none for no parent.
template <typename Visit>
void each(const tinyxml2::XMLElement* parent, const char* name, Visit visit)
{
    for (const tinyxml2::XMLElement* child = parent ? parent->FirstChildElement(name) : nullptr; child;
         child = child->NextSiblingElement(name))
        visit(child);
}

// The first child element of that name; throws std::runtime_error "<what> element "<name>" is
// missing" when there is none.
const tinyxml2::XMLElement* required_child(const tinyxml2::XMLElement* parent, const char* name, const char* what);

} // namespace xml_text
} // namespace tmrender
} // namespace tme
