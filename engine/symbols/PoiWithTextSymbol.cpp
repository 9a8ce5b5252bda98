#include "engine/symbols/PoiWithTextSymbol.h"

#include "engine/style/FontInstance.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/PoiSymbol.h"
#include "engine/symbols/PointSymbol.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolExceptions.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"
#include "engine/symbols/TextStyleReaders.h"

#include <boost/make_shared.hpp>

namespace tme {

namespace {

// The caption attributes, in the order they are checked when "font" is absent.
const std::string* const poi_caption_attributes[] = {&font_color_attr,
                                                     &common_halo_color_attr,
                                                     &font_height_attr,
                                                     &common_line_height_attr,
                                                     &text_letter_spacing_attr,
                                                     &text_offset_reference_scale_attr,
                                                     &text_offset_y_attr};

std::uint32_t optional_poi_unsigned(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name,
                                    std::uint32_t fallback)
{
    const std::string text = element.attribute(name);
    return text.empty() ? fallback : MapSymbol::parse_color_value(text);
}

// As referencedChildren, but a reference to an unknown group is an error.
std::vector<MapSymbol::IO::ElementPtr> poi_referenced_children(const MapSymbol::IO::IStyleLibraryElement& element,
                                                               const std::string& referenceAttribute,
                                                               const DynamicsTable* groups, const std::string& tag)
{
    const std::string reference = element.attribute(referenceAttribute);
    if (!reference.empty()) {
        const auto found = groups ? groups->find(reference) : DynamicsTable::const_iterator();
        if (!groups || found == groups->end() || !found->second)
            throw InvalidElementReferenceException(referenceAttribute, reference);
    }
    return referencedChildren(element, referenceAttribute, groups, tag);
}

std::vector<MapSymbol::IO::ElementPtr> poi_children_tagged(const MapSymbol::IO::IStyleLibraryElement& element,
                                                           const std::string& tag)
{
    std::vector<MapSymbol::IO::ElementPtr> result;
    for (auto cursor = element.children(); cursor && cursor->is_valid(); cursor->next()) {
        const MapSymbol::IO::ElementPtr& child = cursor->current();
        if (child && child->name() == tag)
            result.push_back(child);
    }
    return result;
}

} // namespace

PoiWithTextSymbol::PoiWithTextSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                     const DynamicsTable* labelings, const RastersTable* rasters,
                                     const FontsTable* fonts)
    : displaySwitchTime(g_default_display_mode_switch_time), rasterTable(boost::make_shared<PoiRasterTable>())
{
    readIconAttributes(*element, rasters, width, referenceScale, raster);
    withHeight = readWithHeight(*element);
    heightScale = boost::make_shared<tmrender::ParameterScaleFactor>();
    heightScale->value = withHeight ? 1.0f : 0.0f;
    displaySwitchTime = readDisplaySwitchTime(*element);

    readCaption(*element, fonts);

    if (!withHeight)
        animators.setDefaultMorphAnimator(symbolMakers()->makePoiHeightAnimator(false, displaySwitchTime));

    for (const MapSymbol::IO::ElementPtr& animation :
         poi_referenced_children(*element, animation_ref_attr, animations, common_animation_tag)) {
        AnimationDescription description;
        readAnimationTypeAndTime(*animation, description);
        if (!font) {
            addIconAppearAnimator(animators, description);
            continue;
        }
        const tmrender::StreamRef<tmrender::SColorStream> from(copyColorStream(*colors));
        from->data[0] = 0x00000000u;
        from->data[1] = 0x00000000u;
        addAppearAnimator(animators, description, *from, *colors);
    }

    for (const MapSymbol::IO::ElementPtr& labeling :
         poi_referenced_children(*element, labeling_ref_attr, labelings, text_labeling_tag))
        labelingMargins = readLabelingMargins(*labeling);

    readClassRasters(*element, rasters);
}

void PoiWithTextSymbol::readCaption(const MapSymbol::IO::IStyleLibraryElement& element, const FontsTable* fonts)
{
    if (element.attribute(common_font_attr).empty()) {
        for (const std::string* attribute : poi_caption_attributes)
            if (!element.attribute(*attribute).empty())
                throw AttributeConflictException(*attribute, common_font_attr);
        return;
    }
    const std::string textColour = readMandatoryAttribute(element, font_color_attr);
    const std::string haloColour = readMandatoryAttribute(element, common_halo_color_attr);
    const std::uint32_t text = MapSymbol::parse_color_value(textColour);
    colors.reset(new tmrender::SColorStream({tmmath::premultiplyColor((text & 0xFF000000u) | 0xFFFFFFu).value,
                                             0xFF000000u | (text & 0xFFFFFFu), 0u}));
    colors->data[2] = tmmath::premultiplyColor(MapSymbol::parse_color_value(haloColour)).value;

    fontHeight = readSignedAsFloat(element, font_height_attr);
    lineHeightFactor = readLineHeightFactor(element);
    letterSpacing = readFloat(element, text_letter_spacing_attr, 0.0f);
    labelOffset.refScale = static_cast<std::int32_t>(optional_poi_unsigned(element, text_offset_reference_scale_attr, 0));
    labelOffset.dy = static_cast<std::int32_t>(optional_poi_unsigned(element, text_offset_y_attr, 0));

    const boost::shared_ptr<FontInstance> instance = findTextFont(element, fonts);
    fontObject_ = instance->font();
    font = textureFontOf(fontObject_);
    if (!font)
        throw std::runtime_error("Invalid font type");
}

void PoiWithTextSymbol::readClassRasters(const MapSymbol::IO::IStyleLibraryElement& element,
                                         const RastersTable* rasters)
{
    for (const MapSymbol::IO::ElementPtr& mapping : poi_children_tagged(element, class_mapping_tag)) {
        for (const MapSymbol::IO::ElementPtr& entry : poi_children_tagged(*mapping, class_tag)) {
            ClassRaster classRaster;
            classRaster.classId = MapSymbol::parse_uint16_value(readMandatoryAttribute(*entry, common_id_attr));
            const std::string classWidth = entry->attribute(common_width_on_screen_attr);
            classRaster.width = classWidth.empty() ? width : static_cast<float>(MapSymbol::parse_color_value(classWidth));
            const std::string classScale = entry->attribute(common_reference_scale_attr);
            classRaster.referenceScale =
                classScale.empty() ? referenceScale : static_cast<float>(MapSymbol::parse_color_value(classScale));
            const std::string rasterName = entry->attribute(common_raster_ref_attr);
            classRaster.raster = rasterName.empty() ? raster : findRasterItem(rasters, rasterName);
            classRasters.push_back(classRaster);
        }
    }
}

tmrender::SceneNodePtr PoiWithTextSymbol::createSceneNode(const tmrender::CustomColor&)
{
    rasterTable->prepareRasterTable(raster, width, referenceScale, classRasters);
    PoiWithTextNodeSetup setup;
    setup.rasterTable = rasterTable;
    setup.margins = labelingMargins;
    if (font) {
        setup.font = font;
        setup.vAlign = tmrender::VAlignTop;
        setup.hAlign = tmrender::HAlignCenter;
        setup.heightScale = heightScale;
        setup.lineHeightFactor = lineHeightFactor;
        setup.colors = colors;
        setup.offset = labelOffset;
    }
    return symbolMakers()->makePoiWithTextNode(setup);
}

boost::shared_ptr<tmrender::ISkinAnimator> PoiWithTextSymbol::getSkinAnimator(tmrender::AnimationType type,
                                                                              const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> PoiWithTextSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

} // namespace tme
