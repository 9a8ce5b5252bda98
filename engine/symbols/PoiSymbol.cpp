#include "engine/symbols/PoiSymbol.h"

#include "engine/style/TypedValues.h"
#include "engine/symbols/PointSymbol.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

bool readWithHeight(const MapSymbol::IO::IStyleLibraryElement& element)
{
    const std::string text = element.attribute(common_with_height_attr);
    return text.empty() || MapSymbol::parse_bool_value(text);
}

std::uint64_t readDisplaySwitchTime(const MapSymbol::IO::IStyleLibraryElement& element)
{
    const std::string text = element.attribute(common_display_mode_switch_time_attr);
    return text.empty() ? g_default_display_mode_switch_time : MapSymbol::parse_color_value(text);
}

PoiSymbol::PoiSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                     const DynamicsTable* labelings, const RastersTable* rasters, tmrender::DeviceType)
{
    readIconAttributes(*element, rasters, width, referenceScale, raster);

    const bool withHeight = readWithHeight(*element);
    const std::uint64_t switchTime = readDisplaySwitchTime(*element);
    animators.setDefaultMorphAnimator(symbolMakers()->makePoiHeightAnimator(withHeight, switchTime));

    for (const MapSymbol::IO::ElementPtr& animation : animationElements(*element, animations)) {
        AnimationDescription description;
        readAnimationTypeAndTime(*animation, description);
        addIconAppearAnimator(animators, description);
    }
    for (const MapSymbol::IO::ElementPtr& labeling :
         referencedChildren(*element, labeling_ref_attr, labelings, text_labeling_tag))
        labelingMargins = readLabelingMargins(*labeling);
}

tmrender::SceneNodePtr PoiSymbol::createSceneNode(const tmrender::CustomColor&)
{
    RasterNodeSetup setup;
    setup.margins = labelingMargins;
    setup.width = width;
    setup.referenceScale = referenceScale;
    setup.rasters = raster->rasters();
    return symbolMakers()->makeRasterNode(setup);
}

boost::shared_ptr<tmrender::ISkinAnimator> PoiSymbol::getSkinAnimator(tmrender::AnimationType type,
                                                                      const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> PoiSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

void PoiSymbol::setDisplayMode(std::int32_t mode)
{
    const auto makers = symbolMakers();
    for (tmrender::AnimationType type : {tmrender::first_appear, tmrender::switch_up, tmrender::switch_down})
        if (const auto animator = animators.getMorphAnimator(type))
            makers->setPoiHeightDisplayMode(*animator, mode);
}

} // namespace tme
