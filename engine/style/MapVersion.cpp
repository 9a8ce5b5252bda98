#include "engine/style/MapVersion.h"

#include <tinyxml2.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace MapDataVersion {

struct MapVersion::Impl
{
    int major = 1;
    int minor = 0;
    int labeling = 0;
    bool road_style_update_support = false;
};

namespace {

const std::string kRoot = "map_3d_meta_info";
const std::string kFormatVersion = "format_version";
const std::string kMajor = "major";
const std::string kMinor = "minor";
const std::string kLabeling = "labeling";
const std::string kType = "type";
const std::string kDynamic = "dynamic";
const std::string kStatic = "static";
const std::string kTraffic = "traffic";
const std::string kRoadStyleUpdateSupport = "road_style_update_support";

// An unsigned decimal that fits the field; a negative text (which the parser's unsigned query
// would wrap round) or a larger value leaves the field as it was.
void read_unsigned(const tinyxml2::XMLElement& element, const std::string& name, int& field)
{
    const char* text = element.Attribute(name.c_str());
    if (text == nullptr || std::strchr(text, '-') != nullptr)
        return;
    unsigned value = 0;
    if (element.QueryUnsignedAttribute(name.c_str(), &value) == tinyxml2::XML_SUCCESS &&
        value <= unsigned(std::numeric_limits<int>::max()))
        field = static_cast<int>(value);
}

void read_document(tme::tml::IReadFile& file, MapVersion::Impl& impl)
{
    const std::int32_t size = file.getSize();
    if (size <= 0)
        return;
    // What a short read leaves out stays zero and ends the text; the zero after the last byte
    // closes a text that has none of its own.
    std::vector<char> text(static_cast<std::size_t>(size) + 1, '\0');
    file.read(text.data(), size);
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    document.Parse(text.data());
    const tinyxml2::XMLElement* root = document.FirstChildElement(kRoot.c_str());
    if (root == nullptr)
        return;
    if (const tinyxml2::XMLElement* format = root->FirstChildElement(kFormatVersion.c_str())) {
        read_unsigned(*format, kMajor, impl.major);
        read_unsigned(*format, kMinor, impl.minor);
    }
    if (const tinyxml2::XMLElement* labeling = root->FirstChildElement(kLabeling.c_str())) {
        if (const char* type = labeling->Attribute(kType.c_str())) {
            if (kDynamic == type)
                impl.labeling = 1;
            else if (kStatic == type)
                impl.labeling = 0;
        }
    }
    if (const tinyxml2::XMLElement* traffic = root->FirstChildElement(kTraffic.c_str())) {
        bool value = false;
        if (traffic->QueryBoolAttribute(kRoadStyleUpdateSupport.c_str(), &value) == tinyxml2::XML_SUCCESS)
            impl.road_style_update_support = value;
    }
}

} // namespace

MapVersion::MapVersion() : impl_(new Impl) {}

MapVersion::MapVersion(tme::tml::IReadFile* file) : impl_(new Impl)
{
    if (file != nullptr)
        read_document(*file, *impl_);
}

MapVersion::~MapVersion() = default;

int MapVersion::format_major() const
{
    return impl_->major;
}

int MapVersion::format_minor() const
{
    return impl_->minor;
}

int MapVersion::labeling_type() const
{
    return impl_->labeling;
}

bool MapVersion::road_style_update_support() const
{
    return impl_->road_style_update_support;
}

} // namespace MapDataVersion
