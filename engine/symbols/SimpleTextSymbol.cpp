#include "engine/symbols/SimpleTextSymbol.h"

#include "engine/animators/IAnimator.h"
#include "engine/scene/CTextureFontRenderNode.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolExceptions.h"
#include "engine/symbols/SymbolVocabulary.h"
#include "engine/symbols/TextStyleReaders.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <stdexcept>

namespace tme {

namespace {

// White premultiplied by the colour's alpha: every byte equals the alpha.
std::uint32_t opacity_entry(std::uint32_t straight)
{
    return tmmath::premultiplyColor((straight & 0xFF000000u) | 0xFFFFFFu).value;
}

FontRenderNodeFactory bind_text_factory(const tmrender::CTextureFont* font,
                                        const tmrender::StreamRef<tmrender::SColorStream>& colors,
                                        tmrender::VAlignmentType vAlign, tmrender::HAlignmentType hAlign,
                                        const boost::shared_ptr<tmrender::ParameterScaleFactor>& scale,
                                        float lineHeightFactor, const tmrender::SLabelOffset& offset,
                                        const tmrender::SLabelingMarginsLMU& margins)
{
    return boost::bind(&tmrender::createTextureFontRenderNode, boost::placeholders::_1, font, colors, vAlign, hAlign,
                       scale, lineHeightFactor, offset, margins);
}

} // namespace

SimpleTextSymbol::SimpleTextSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                   const DynamicsTable* labelings, const FontsTable* fonts)
    : colors(new tmrender::SColorStream({0, 0, 0}))
{
    const std::uint32_t colour = MapSymbol::parse_color_value(element->attribute(common_color_attr));
    colors->data[0] = opacity_entry(colour);
    colors->data[1] = 0xFF000000u | (colour & 0xFFFFFFu);
    colors->data[2] = colors->data[1];
    const std::string halo = element->attribute(common_halo_color_attr);
    if (!halo.empty())
        colors->data[2] = tmmath::premultiplyColor(MapSymbol::parse_color_value(halo)).value;

    const std::string height = element->attribute(common_height_attr);
    if (height.empty())
        throw MissedMandatoryAttributeException(common_height_attr);
    MapSymbol::parse_color_value(height);
    lineHeightFactor = readLineHeightFactor(*element);
    referenceScale = readSignedAsFloat(*element, common_reference_scale_attr);
    const boost::shared_ptr<FontInstance> fontInstance = findTextFont(*element, fonts);
    verticalAlignment = readVerticalAlignment(*element);
    horizontalAlignment = readHorizontalAlignment(*element);
    const std::string heightFlag = element->attribute(common_with_height_attr);
    withHeight = !heightFlag.empty() && MapSymbol::parse_bool_value(heightFlag);
    heightScale = boost::make_shared<tmrender::ParameterScaleFactor>();
    heightScale->value = withHeight ? 1.0f : 0.0f;
    const std::string switchTime = element->attribute(common_display_mode_switch_time_attr);
    displaySwitchTime = switchTime.empty() ? g_default_display_mode_switch_time : MapSymbol::parse_color_value(switchTime);
    labelOffset = readLabelOffset(*element);
    readFloat(*element, text_letter_spacing_attr, 0.0f);
    letterSpacingEm = readFloat(*element, text_letter_spacing_em_attr, 0.0f);
    const std::string fontsFlag = element->attribute(common_new_texture_fonts_attr);
    newFonts = !fontsFlag.empty() && MapSymbol::parse_bool_value(fontsFlag);

    for (const MapSymbol::IO::ElementPtr& animation : animationElements(*element, animations)) {
        const AnimationDescription description = readSimpleTextAnimation(*animation);
        AppearAnimatorSetup setup;
        setup.duration = description.time;
        setup.from = description.colors;
        setup.to.reset(copyColorStream(*colors));
        const auto animator = symbolMakers()->makeAppearAnimator(setup);
        if (description.type)
            animators.setSkinAnimator(*description.type, animator);
        else
            animators.setDefaultSkinAnimator(animator);
    }
    tmrender::SLabelingMarginsLMU margins;
    for (const MapSymbol::IO::ElementPtr& labeling :
         referencedChildren(*element, labeling_ref_attr, labelings, text_labeling_tag))
        margins = readLabelingMargins(*labeling);

    if (!fontInstance->isTextureFont())
        throw std::runtime_error("Invalid font type");
    fontObject_ = fontInstance->font();
    font = textureFontOf(fontObject_);
    renderNodeFactory = bind_text_factory(font, colors, verticalAlignment, horizontalAlignment, heightScale,
                                          lineHeightFactor, labelOffset, margins);

    if (newFonts) {
        haloFontObject_ = findHaloFont(*element, fonts);
        haloFont = textureFontOf(haloFontObject_);
        fontScale = readFloat(*element, common_new_texture_font_scale_attr, 1.0f);
    }
    if (withHeight)
        animators.setDefaultMorphAnimator(symbolMakers()->makeParameterAnimator(displaySwitchTime, heightScale));
}

SimpleTextSymbol::SimpleTextSymbol(const tmrender::CTextureFont* textFont, tmmath::CPremultipliedColor textColor,
                                   tmmath::CPremultipliedColor haloColor, tmrender::VAlignmentType vAlign,
                                   tmrender::HAlignmentType hAlign, const tmrender::SLabelOffset& offset)
    : colors(new tmrender::SColorStream({0xFFFFFFFFu, textColor.value, haloColor.value})),
      verticalAlignment(vAlign),
      horizontalAlignment(hAlign),
      font(textFont),
      heightScale(boost::make_shared<tmrender::ParameterScaleFactor>()),
      labelOffset(offset)
{
    heightScale->value = 0.0f;
    renderNodeFactory = bind_text_factory(textFont, colors, vAlign, hAlign, heightScale, 1.0f, labelOffset,
                                          tmrender::SLabelingMarginsLMU());
}

AnimationDescription SimpleTextSymbol::readSimpleTextAnimation(const MapSymbol::IO::IStyleLibraryElement& animation) const
{
    AnimationDescription description;
    description.colors.reset(copyColorStream(*colors));
    const std::string colour = animation.attribute(common_color_attr);
    if (!colour.empty())
        description.colors->data[0] = opacity_entry(MapSymbol::parse_color_value(colour));
    readAnimationTypeAndTime(animation, description);
    return description;
}

tmrender::SceneNodePtr SimpleTextSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    if (!newFonts)
        return symbolMakers()->makeFontNode(renderNodeFactory);
    LabelNodeSetup setup;
    setup.colors = customColorStream(*colors, customColor);
    setup.font = font;
    setup.fontScale = fontScale;
    setup.referenceScale = referenceScale;
    setup.letterSpacingEm = letterSpacingEm;
    setup.lineHeightFactor = lineHeightFactor;
    setup.offset = labelOffset;
    setup.haloFont = haloFont;
    setup.vAlign = verticalAlignment;
    setup.hAlign = horizontalAlignment;
    return symbolMakers()->makeLabelNode(setup);
}

boost::shared_ptr<tmrender::ISkinAnimator> SimpleTextSymbol::getSkinAnimator(tmrender::AnimationType type,
                                                                             const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> SimpleTextSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

void SimpleTextSymbol::setDisplayMode(std::int32_t mode)
{
    if (!withHeight)
        return;
    const auto makers = symbolMakers();
    for (tmrender::AnimationType type : {tmrender::first_appear, tmrender::switch_up, tmrender::switch_down})
        if (const auto animator = animators.getMorphAnimator(type))
            makers->setParameterDisplayMode(*animator, mode);
}

} // namespace tme
