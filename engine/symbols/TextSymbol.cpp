#include "engine/symbols/TextSymbol.h"

#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolVocabulary.h"
#include "engine/symbols/TextStyleReaders.h"

namespace tme {

namespace {

void read_line_labeling_value(const MapSymbol::IO::IStyleLibraryElement& labeling, const std::string& attribute,
                              std::uint32_t& value)
{
    const std::string text = labeling.attribute(attribute);
    if (!text.empty())
        value = MapSymbol::parse_color_value(text);
}

} // namespace

TextSymbol::TextSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                       const DynamicsTable* labelings, const FontsTable* fonts)
{
    const std::uint32_t text = readPremultipliedColor(*element, common_color_attr).value;
    std::uint32_t halo = text;
    if (!element->attribute(common_halo_color_attr).empty())
        halo = readPremultipliedColor(*element, common_halo_color_attr).value;
    setColorValues(colors, {text, halo});
    lineHeightFactor = readLineHeightFactor(*element);
    referenceScale = readSignedAsFloat(*element, common_reference_scale_attr);
    const boost::shared_ptr<FontInstance> fontInstance = findTextFont(*element, fonts);
    verticalAlignment = readVerticalAlignment(*element);
    horizontalAlignment = readHorizontalAlignment(*element);
    labelOffset = readLabelOffset(*element);
    letterSpacingEm = readFloat(*element, text_letter_spacing_em_attr, 0.0f);

    for (const MapSymbol::IO::ElementPtr& animation : animationElements(*element, animations)) {
        const AnimationDescription description = readTextAnimation(*animation);
        AppearAnimatorSetup setup;
        setup.duration = description.time;
        setup.from = description.colors;
        setup.to.reset(copyColorStream(colors));
        const auto animator = symbolMakers()->makeAppearAnimator(setup);
        if (description.type)
            animators.setSkinAnimator(*description.type, animator);
        else
            animators.setDefaultSkinAnimator(animator);
    }
    for (const MapSymbol::IO::ElementPtr& labeling :
         referencedChildren(*element, labeling_ref_attr, labelings, text_labeling_tag)) {
        duplicationSpacing = readDuplicationSpacing(*labeling);
        lineLabeling = readLineLabelingParameters(*labeling);
    }

    fontObject_ = fontInstance->font();
    font = textureFontOf(fontObject_);
    haloFontObject_ = findHaloFont(*element, fonts);
    haloFont = textureFontOf(haloFontObject_);
    fontScale = readFloat(*element, common_new_texture_font_scale_attr, 1.0f);
}

AnimationDescription TextSymbol::readTextAnimation(const MapSymbol::IO::IStyleLibraryElement& animation) const
{
    AnimationDescription description;
    std::vector<std::uint32_t> start = colorValues(colors);
    if (!animation.attribute(common_color_attr).empty())
        start[0] = readPremultipliedColor(animation, common_color_attr).value;
    if (!animation.attribute(common_halo_color_attr).empty())
        start[1] = readPremultipliedColor(animation, common_halo_color_attr).value;
    description.colors.reset(new tmrender::SColorStream(start));
    readAnimationTypeAndTime(animation, description);
    return description;
}

std::uint32_t TextSymbol::readDuplicationSpacing(const MapSymbol::IO::IStyleLibraryElement& labeling)
{
    std::uint32_t spacing = 300;
    read_line_labeling_value(labeling, text_labeling_duplication_distance, spacing);
    return spacing;
}

LineLabelingParameters TextSymbol::readLineLabelingParameters(const MapSymbol::IO::IStyleLibraryElement& labeling)
{
    LineLabelingParameters parameters;
    read_line_labeling_value(labeling, text_labeling_line_endings_offset, parameters.endingsOffset);
    read_line_labeling_value(labeling, text_labeling_label_endings_offset, parameters.labelMargins);
    read_line_labeling_value(labeling, text_labeling_screen_offset_x_lmu, parameters.screenOffsetX);
    read_line_labeling_value(labeling, text_labeling_screen_offset_y_lmu, parameters.screenOffsetY);
    return parameters;
}

tmrender::SceneNodePtr TextSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    LabelNodeSetup setup;
    setup.colors = customColorStream(colors, customColor);
    setup.font = font;
    setup.fontScale = fontScale;
    setup.referenceScale = referenceScale;
    setup.letterSpacingEm = letterSpacingEm;
    setup.lineHeightFactor = lineHeightFactor;
    setup.offset = labelOffset;
    setup.haloFont = haloFont;
    setup.vAlign = verticalAlignment;
    setup.hAlign = horizontalAlignment;
    setup.lineLabeling = lineLabeling;
    setup.duplicationSpacing = duplicationSpacing;
    setup.flags = 0x100;
    return symbolMakers()->makeLabelNode(setup);
}

boost::shared_ptr<tmrender::ISkinAnimator> TextSymbol::getSkinAnimator(tmrender::AnimationType type,
                                                                       const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> TextSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

} // namespace tme
