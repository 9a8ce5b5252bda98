#include "data/extra/wrapped_xml.h"

#include "data/unicore/text.h"

#include <cctype>
#include <cstring>

namespace VortData {
namespace Extra {

namespace {

using byte = unsigned char;

// TinyXML's character classes in UTF-8 mode: every byte from 127 up counts as a letter.
bool is_space(byte c) { return std::isspace(c) != 0; }
bool is_alpha(byte c) { return c < 127 ? std::isalpha(c) != 0 : true; }
bool is_alnum(byte c) { return c < 127 ? std::isalnum(c) != 0 : true; }

// The bytes TinyXML takes as one character in text and quoted values: a lead byte carries its
// continuation bytes along, whatever they are.
std::size_t char_length(byte c)
{
    if (c >= 0xC2 && c < 0xE0)
        return 2;
    if (c >= 0xE0 && c < 0xF0)
        return 3;
    if (c >= 0xF0 && c < 0xF5)
        return 4;
    return 1;
}

const byte* next_char(const byte* p)
{
    const std::size_t length = char_length(*p);
    for (std::size_t i = 1; i < length; ++i)
        if (p[i] == 0)
            return p + i;
    return p + length;
}

bool starts_with(const byte* p, const char* tag, bool ignore_case)
{
    for (; *tag != 0; ++p, ++tag) {
        const byte a = *p, b = byte(*tag);
        if (a == 0)
            return false;
        if (ignore_case ? (a < 128 ? std::tolower(a) : a) != std::tolower(b) : a != b)
            return false;
    }
    return true;
}

// White space, and the byte-order marks TinyXML skips as if they were white space.
const byte* skip_space(const byte* p)
{
    for (;;) {
        if (p[0] == 0xEF && ((p[1] == 0xBB && p[2] == 0xBF) || (p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)))) {
            p += 3;
        } else if (*p != 0 && is_space(*p)) {
            ++p;
        } else {
            return p;
        }
    }
}

// Past the first occurrence of `end`; null when the text ends first.
const byte* skip_past(const byte* p, const char* end)
{
    for (; *p != 0; ++p)
        if (starts_with(p, end, false))
            return p + std::strlen(end);
    return nullptr;
}

const byte* skip_name(const byte* p)
{
    if (!(is_alpha(*p) || *p == '_'))
        return nullptr;
    while (*p != 0 && (is_alnum(*p) || *p == '_' || *p == '-' || *p == '.' || *p == ':'))
        ++p;
    return p;
}

// name = value, the value quoted or bare; null where TinyXML stops.
const byte* skip_attribute(const byte* p)
{
    p = skip_name(skip_space(p));
    if (p == nullptr)
        return nullptr;
    p = skip_space(p);
    if (*p != '=')
        return nullptr;
    p = skip_space(p + 1);
    if (*p == '\'' || *p == '"') {
        const byte quote = *p++;
        while (*p != 0 && *p != quote)
            p = next_char(p);
        return *p != 0 ? p + 1 : nullptr;
    }
    while (*p != 0 && !is_space(*p) && *p != '/' && *p != '>') {
        if (*p == '\'' || *p == '"')
            return nullptr;
        ++p;
    }
    return p;
}

const byte* skip_declaration(const byte* p)
{
    p += 5;
    while (*p != 0) {
        if (*p == '>')
            return p + 1;
        p = skip_space(p);
        if (starts_with(p, "version", true) || starts_with(p, "encoding", true) || starts_with(p, "standalone", true)) {
            p = skip_attribute(p);
            if (p == nullptr)
                return nullptr;
        } else {
            while (*p != 0 && *p != '>' && !is_space(*p))
                ++p;
        }
    }
    return nullptr;
}

const byte* skip_to_tag_end(const byte* p)
{
    while (*p != 0 && *p != '>')
        ++p;
    return *p != 0 ? p + 1 : nullptr;
}

} // namespace

std::size_t xml_nesting_depth(const char* document, std::size_t limit)
{
    const byte* p = reinterpret_cast<const byte*>(document);
    std::size_t depth = 0, deepest = 0;
    while (p != nullptr) {
        p = skip_space(p);
        if (*p == 0)
            break;
        if (*p != '<') {
            if (depth == 0)
                break;   // text after the top-level elements ends the document
            while (*p != 0 && *p != '<')
                p = next_char(p);
            continue;
        }
        if (depth > 0 && p[1] == '/') {
            // An end tag; one that names another element stops TinyXML, so counting it as the
            // open element's end never lowers the bound before that point.
            p = skip_to_tag_end(p);
            --depth;
        } else if (starts_with(p, "<?xml", true)) {
            p = skip_declaration(p);
        } else if (starts_with(p, "<!--", false)) {
            p = skip_past(p + 4, "-->");
        } else if (starts_with(p, "<![CDATA[", false)) {
            p = skip_past(p + 9, "]]>");
        } else if (p[1] != '!' && (is_alpha(p[1]) || p[1] == '_')) {
            p = skip_name(p + 1);
            while (p != nullptr) {
                p = skip_space(p);
                if (*p == '/') {
                    p = p[1] == '>' ? p + 2 : nullptr;
                    break;
                }
                if (*p == '>') {
                    ++p;
                    if (++depth > deepest && (deepest = depth) > limit)
                        return limit + 1;
                    break;
                }
                p = *p != 0 ? skip_attribute(p) : nullptr;
            }
        } else {
            p = skip_to_tag_end(p + 1);
        }
    }
    return deepest;
}

std::string wrap_xml(const std::string& root, const std::string& text)
{
    return "<" + root + ">" + text + "</" + root + ">";
}

bool parse_xml(TiXmlDocument& doc, const char* document)
{
    if (xml_nesting_depth(document, max_xml_nesting) > max_xml_nesting) {
        doc.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UTF8);
        return false;
    }
    std::string padded(document);
    padded.append(4, '\0');
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !doc.Error();
}

bool parse_wrapped_xml(TiXmlDocument& doc, const std::string& root, const std::string& text)
{
    if (text.find('\0') != std::string::npos)
        return false;
    return parse_xml(doc, wrap_xml(root, text).c_str());
}

std::wstring xml_wide_text(const char* bytes)
{
    return bytes != nullptr ? unicore::utf8_string_to_utf32(bytes) : std::wstring();
}

} // namespace Extra
} // namespace VortData
