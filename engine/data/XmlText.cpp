#include "engine/data/XmlText.h"

#include "data/unicore/text.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tme {
namespace tmrender {
namespace xml_text {

void parse(tinyxml2::XMLDocument& document, const std::vector<unsigned char>& bytes)
{
    if (bytes.empty() || bytes.back() != 0)
        throw std::runtime_error("References section content must be null-terminated");
    const char* text = reinterpret_cast<const char*>(bytes.data());
    if (document.Parse(text, std::strlen(text)) != tinyxml2::XML_SUCCESS)
        throw std::runtime_error("References section xml parsing failed");
}

std::wstring wide(const char* text)
{
    return text ? unicore::utf8_string_to_utf32(text) : std::wstring();
}

std::wstring required_name(const tinyxml2::XMLElement* element, const char* attribute)
{
    const char* text = element->Attribute(attribute);
    if (!text)
        throw std::runtime_error(std::string("Element \"") + element->Name() + "\" has no \"" + attribute +
                                 "\" attribute");
    return wide(text);
}

std::wstring optional_name(const tinyxml2::XMLElement* element, const char* attribute)
{
    return wide(element->Attribute(attribute));
}

bool flag(const tinyxml2::XMLElement* element, const char* attribute, bool missing)
{
    const char* text = element->Attribute(attribute);
    if (!text)
        return missing;
    return std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0;
}

bool read_float(const tinyxml2::XMLElement* element, const char* attribute, float& value)
{
    // strtof reads what "%f" reads, without the undefined result of a value out of range.
    const char* text = element->Attribute(attribute);
    if (!text)
        return false;
    char* end = nullptr;
    const float read = std::strtof(text, &end);
    if (end == text)
        return false;
    value = read;
    return true;
}

bool read_int(const tinyxml2::XMLElement* element, const char* attribute, int& value)
{
    // As "%d", with values beyond the int range clamped instead of undefined.
    const char* text = element->Attribute(attribute);
    if (!text)
        return false;
    char* end = nullptr;
    const long long read = std::strtoll(text, &end, 10);
    if (end == text)
        return false;
    value = static_cast<int>(std::max<long long>(std::min<long long>(read, INT_MAX), INT_MIN));
    return true;
}

const tinyxml2::XMLElement* required_child(const tinyxml2::XMLElement* parent, const char* name, const char* what)
{
    const tinyxml2::XMLElement* child = parent->FirstChildElement(name);
    if (!child)
        throw std::runtime_error(std::string(what) + " element \"" + name + "\" is missing");
    return child;
}

} // namespace xml_text
} // namespace tmrender
} // namespace tme
