#include "engine/symbols/TextStyleReaders.h"

#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolExceptions.h"
#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

namespace {

std::uint32_t read_text_unsigned(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& attribute)
{
    const std::string text = element.attribute(attribute);
    return text.empty() ? 0u : MapSymbol::parse_color_value(text);
}

} // namespace

tmrender::VAlignmentType readVerticalAlignment(const MapSymbol::IO::IStyleLibraryElement& element)
{
    const std::string text = element.attribute(common_v_align_attr);
    if (text == v_align_center)
        return tmrender::VAlignCenter;
    if (text == v_align_bottom)
        return tmrender::VAlignBottom;
    if (text == v_align_top)
        return tmrender::VAlignTop;
    return tmrender::VAlignFromLabel;
}

tmrender::HAlignmentType readHorizontalAlignment(const MapSymbol::IO::IStyleLibraryElement& element)
{
    const std::string text = element.attribute(common_h_align_attr);
    if (text == h_align_center)
        return tmrender::HAlignCenter;
    if (text == h_align_left)
        return tmrender::HAlignLeft;
    return tmrender::HAlignFromLabel;
}

tmrender::SLabelOffset readLabelOffset(const MapSymbol::IO::IStyleLibraryElement& element)
{
    tmrender::SLabelOffset offset;
    offset.refScale = static_cast<std::int32_t>(read_text_unsigned(element, text_offset_reference_scale_attr));
    offset.dx = static_cast<std::int32_t>(read_text_unsigned(element, text_offset_x_attr));
    offset.dy = static_cast<std::int32_t>(read_text_unsigned(element, text_offset_y_attr));
    return offset;
}

float readLineHeightFactor(const MapSymbol::IO::IStyleLibraryElement& element)
{
    const std::string text = element.attribute(common_line_height_attr);
    return text.empty() ? 1.0f : static_cast<float>(MapSymbol::parse_color_value(text)) / 100.0f;
}

float readSignedAsFloat(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& attribute)
{
    return static_cast<float>(static_cast<std::int32_t>(read_text_unsigned(element, attribute)));
}

float readFloat(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& attribute, float fallback)
{
    const std::string text = element.attribute(attribute);
    return text.empty() ? fallback : MapSymbol::parse_float_value(text);
}

boost::shared_ptr<FontInstance> findTextFont(const MapSymbol::IO::IStyleLibraryElement& element,
                                             const FontsTable* fonts)
{
    const std::string name = element.attribute(common_font_attr);
    const auto found = fonts && !name.empty() ? fonts->find(name) : FontsTable::const_iterator();
    if (!fonts || name.empty() || found == fonts->end() || !found->second)
        throw MissedMandatoryAttributeException(common_font_attr);
    return found->second;
}

boost::shared_ptr<tmrender::IFont> findHaloFont(const MapSymbol::IO::IStyleLibraryElement& element,
                                                const FontsTable* fonts)
{
    const std::string name = element.attribute(common_halo_font_attr);
    if (!fonts || name.empty())
        return {};
    const auto found = fonts->find(name);
    return found != fonts->end() && found->second ? found->second->font() : nullptr;
}

const tmrender::CTextureFont* textureFontOf(const boost::shared_ptr<tmrender::IFont>& font)
{
    return dynamic_cast<const tmrender::CTextureFont*>(font.get());
}

} // namespace tme
