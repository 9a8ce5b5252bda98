#include "engine/style/StyleLibraryDocument.h"

#include "data/unicore/text.h"

#include <algorithm>
#include <cstring>

namespace MapSymbol {
namespace IO {

const std::string StyleLibraryDocument::root_tag_ = "style_library";
const std::string StyleLibraryDocument::header_tag_ = "header";
const std::string StyleLibraryDocument::references_tag_ = "references";

XmlParseErrorException::XmlParseErrorException(const std::string& detail)
    : StyleLibraryFormatException("XML Parse Error: " + detail)
{
}

InvalidStyleLibraryFileException::InvalidStyleLibraryFileException(const std::string& file, const std::string& reason)
    : std::runtime_error("Invalid style library file: " + file + (reason.empty() ? std::string() : ". " + reason))
{
}

void parse_style_text(tinyxml2::XMLDocument& document, const char* data, std::size_t size)
{
    const std::size_t length = data == nullptr ? 0 : strnlen(data, size);
    document.Parse(data == nullptr ? "" : data, length);
}

namespace {

std::string error_detail(const tinyxml2::XMLDocument& document)
{
    const char* text = document.ErrorStr();
    return text != nullptr && *text != '\0' ? std::string(text) : std::string("no detail");
}

} // namespace

StyleLibraryDocument::StyleLibraryDocument(const char* data, std::size_t size)
    : document_(true, tinyxml2::PRESERVE_WHITESPACE)
{
    parse_style_text(document_, data, size);
    if (document_.Error())
        throw XmlParseErrorException(error_detail(document_));
    const tinyxml2::XMLElement* root = document_.FirstChildElement();
    if (root == nullptr || root_tag_ != root->Name())
        throw StyleLibraryFormatException("Root tag not found");
}

const tinyxml2::XMLElement* StyleLibraryDocument::section(const std::string& name) const
{
    const tinyxml2::XMLElement* root = document_.FirstChildElement();
    return root == nullptr ? nullptr : root->FirstChildElement(name.c_str());
}

namespace {

std::string text_of(const tinyxml2::XMLElement* element)
{
    const tinyxml2::XMLNode* first = element->FirstChild();
    const char* text = first != nullptr && first->ToText() != nullptr ? first->Value() : nullptr;
    return text == nullptr ? std::string() : std::string(text);
}

} // namespace

StyleLibraryHeader::StyleLibraryHeader(const tinyxml2::XMLElement* header)
{
    if (header == nullptr)
        return;
    bool named = false;
    bool overview = false;
    for (const tinyxml2::XMLElement* child = header->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const std::string tag = child->Name();
        if (tag == "name" && !named) {
            const std::string text = text_of(child);
            if (!text.empty()) {
                name_ = unicore::utf8_string_to_utf32(text);
                named = true;
            }
        } else if (tag == "purpose") {
            const char* type = child->Attribute("type");
            if (type != nullptr && *type != '\0')
                purposes_.emplace_back(type);
        } else if (tag == "overview" && !overview) {
            const char* style = child->Attribute("style");
            if (style != nullptr && *style != '\0') {
                overview_style_ = style;
                overview = true;
            }
        }
    }
    std::sort(purposes_.begin(), purposes_.end());
    purposes_.erase(std::unique(purposes_.begin(), purposes_.end()), purposes_.end());
}

bool StyleLibraryHeader::has_purpose(const std::string& purpose) const
{
    return std::binary_search(purposes_.begin(), purposes_.end(), purpose);
}

} // namespace IO
} // namespace MapSymbol
