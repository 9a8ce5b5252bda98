#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml2.h>

namespace MapSymbol {
namespace IO {

// The text is not a style library ("Root tag not found").
class StyleLibraryFormatException : public std::runtime_error
{
public:
    explicit StyleLibraryFormatException(const std::string& message) : std::runtime_error(message) {}
};

// "XML Parse Error: " and the parser's detail.
class XmlParseErrorException : public StyleLibraryFormatException
{
public:
    explicit XmlParseErrorException(const std::string& detail);
};

// "Invalid style library file: " + file name, and ". " + reason when there is one.
class InvalidStyleLibraryFileException : public std::runtime_error
{
public:
    InvalidStyleLibraryFileException(const std::string& file, const std::string& reason);
};

// The parser options of every style text: entities decoded, white space kept.
void parse_style_text(tinyxml2::XMLDocument& document, const char* data, std::size_t size);

// One parsed style library, never changed once made; held through shared pointers by every
// view of it.
class StyleLibraryDocument
{
public:
    static const std::string root_tag_;
    static const std::string header_tag_;
    static const std::string references_tag_;

    // Parses up to the first zero byte. Throws XmlParseErrorException or
    // StyleLibraryFormatException ("Root tag not found").
    StyleLibraryDocument(const char* data, std::size_t size);
    StyleLibraryDocument(const StyleLibraryDocument&) = delete;
    StyleLibraryDocument& operator=(const StyleLibraryDocument&) = delete;

    // The first child of the root of that name, or null; owned by the document.
    const tinyxml2::XMLElement* section(const std::string& name) const;
    const tinyxml2::XMLElement* header_section() const { return section(header_tag_); }
    const tinyxml2::XMLElement* references_section() const { return section(references_tag_); }

private:
    tinyxml2::XMLDocument document_;
};

class IStyleLibraryHeader
{
public:
    virtual ~IStyleLibraryHeader() = default;
    virtual std::wstring display_name() const = 0;
    // Sorted, without duplicates.
    virtual std::vector<std::string> purposes() const = 0;
    virtual bool has_purpose(const std::string& purpose) const = 0;
    virtual std::string overview_style() const = 0;
};

// A library's header, copied out of its "header" element (which may go right after).
class StyleLibraryHeader : public IStyleLibraryHeader
{
public:
    explicit StyleLibraryHeader(const tinyxml2::XMLElement* header);

    std::wstring display_name() const override { return name_; }
    std::vector<std::string> purposes() const override { return purposes_; }
    bool has_purpose(const std::string& purpose) const override;
    std::string overview_style() const override { return overview_style_; }

private:
    std::wstring name_;
    std::vector<std::string> purposes_;
    std::string overview_style_;
};

} // namespace IO
} // namespace MapSymbol
