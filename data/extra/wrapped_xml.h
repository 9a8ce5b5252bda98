#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <string>

// TinyXML reading of outside XML: the texts a data file stores without a root element of their
// own, and whole documents such as package descriptions. It brings TinyXML's header with it.
namespace VortData {
namespace Extra {

// The deepest element nesting that TinyXML's recursive parser reaches on `document` (zero
// terminated) before it ends or stops at an error. It follows TinyXML's own reading of text,
// quoted values, comments, CDATA and declarations, so the bound is never below the real depth.
// Stops counting once `limit` is passed and then answers limit + 1.
std::size_t xml_nesting_depth(const char* document, std::size_t limit);

// The nesting a stored XML text may have before it counts as malformed; far above what any
// description needs, far below what exhausts a thread's stack in TinyXML's recursion.
constexpr std::size_t max_xml_nesting = 256;

// Parses a zero-terminated UTF-8 document into `doc`. A nesting deeper than max_xml_nesting
// gets TinyXML's own error for an element it cannot parse without the parser being run; the
// parser reads a copy ending in zero bytes, since it steps over a UTF-8 lead byte together with
// the bytes its sequence would take, even past the end of the text. False when `doc` has an
// error. Never throws except std::bad_alloc.
bool parse_xml(TiXmlDocument& doc, const char* document);

// Parses "<root>" + text + "</root>" as UTF-8 into `doc`. False when TinyXML reports an error,
// when the text holds a zero byte, or when its nesting passes max_xml_nesting (TinyXML is then
// not run at all). Never throws except std::bad_alloc.
bool parse_wrapped_xml(TiXmlDocument& doc, const std::string& root, const std::string& text);

// The wrapped document text that parse_wrapped_xml reads.
std::string wrap_xml(const std::string& root, const std::string& text);

// The value of an XML attribute as its bytes, or null when the element lacks it.
inline const char* xml_attribute(const TiXmlElement& element, const std::string& name)
{
    return element.Attribute(name.c_str());
}

// An attribute's bytes decoded from UTF-8 (bad sequences become U+FFFD); empty for null.
std::wstring xml_wide_text(const char* bytes);

} // namespace Extra
} // namespace VortData
