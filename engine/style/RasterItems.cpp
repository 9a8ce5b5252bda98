#include "engine/style/RasterItems.h"

#include "engine/style/Base64.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdlib>

namespace MapSymbol {

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The float scan of parse_float_value from `pos`; false when it consumes nothing.
bool scan_number(const std::string& text, std::size_t& pos, double& value)
{
    std::size_t end = pos;
    if (end < text.size() && text[end] == '-')
        ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        ++end;
        if (end < text.size() && (text[end] == '-' || text[end] == '+'))
            ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
    }
    if (end == pos)
        return false;
    value = parse_float_value(text.substr(pos, end - pos));
    pos = end;
    return true;
}

} // namespace

std::pair<double, double> parse_hotspot(const IO::IStyleLibraryElement& element)
{
    const std::string value = element.attribute(Names::raster_hotspot_attr_);
    if (value.empty())
        throw WrongRasterHotspotException("Empty raster hotspot");
    const std::string invalid = "Hotspot has value '" + value + "' that has invalid formatting.";
    std::size_t pos = 0;
    double x = 0, y = 0;
    if (!scan_number(value, pos, x))
        throw WrongValueFormatException(invalid);
    while (pos < value.size() && is_blank(value[pos]))
        ++pos;
    if (!scan_number(value, pos, y))
        throw WrongValueFormatException(invalid);
    if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1))
        throw WrongRasterHotspotException("Raster hotspot point '" + value + "' is out of image.");
    return {x, y};
}

bool InternalRasterFactory::is_supported(const std::string& tag) const
{
    return tag == Names::raster_ref_name_ || tag == Names::raster_set_name_ || tag == Names::raster_name_;
}

boost::shared_ptr<Map::IO::IFile> InternalRasterFactory::open_raster_file(const IO::IStyleLibraryElement& element) const
{
    const std::string file = element.attribute(Names::raster_file_attr_);
    if (!file.empty())
        return folder_->open_file(file);
    return Map::IO::create_memory_file(base64_decode(element.text()));
}

InternalRasterWrapper InternalRasterFactory::create(const IO::ElementPtr& element,
                                                    IReferenceResolver<InternalRasterWrapper>& resolver,
                                                    int depth) const
{
    const std::string tag = element->name();
    if (tag == Names::raster_ref_name_)
        return resolver.resolve(element->attribute(Names::element_name_attr_));
    if (tag == Names::raster_name_) {
        const std::string file = element->attribute(Names::raster_file_attr_);
        if (!file.empty() && atlas_->contains(file)) {
            const auto hotspot = parse_hotspot(*element);
            return {atlas_->extract(file, hotspot.first, hotspot.second)};
        }
        const auto image = open_raster_file(*element);
        const auto hotspot = parse_hotspot(*element);
        return {tme::SurfaceFactory::create(*manager_, image, hotspot.first, hotspot.second)};
    }
    if (tag == Names::raster_set_name_) {
        if (depth >= kMaxSetDepth)
            throw std::runtime_error("Raster sets nested too deep: " + element->attribute(Names::element_name_attr_));
        InternalRasterWrapper rasters;
        for (const auto children = element->children(); children->is_valid(); children->next()) {
            const IO::ElementPtr& child = children->current();
            if (!is_supported(child->name()))
                continue;
            const InternalRasterWrapper part = create(child, resolver, depth + 1);
            rasters.insert(rasters.end(), part.begin(), part.end());
        }
        return rasters;
    }
    throw UnsupportedItemTypeException(tag);
}

boost::shared_ptr<RasterItem> wrap_rasters(const InternalRasterWrapper& rasters)
{
    using Traits = RasterTraits<ProxyPtr>;
    if (rasters.size() == 1)
        return boost::make_shared<RasterWrapper<ProxyPtr, Traits>>(rasters.front());
    return boost::make_shared<RasterSetWrapper<ProxyPtr, Traits>>(rasters);
}

} // namespace MapSymbol
