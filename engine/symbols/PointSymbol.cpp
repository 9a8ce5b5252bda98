#include "engine/symbols/PointSymbol.h"

#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolExceptions.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

namespace tme {

namespace {

std::string mandatory_point_attribute(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name)
{
    std::string value = element.attribute(name);
    if (value.empty())
        throw MissedMandatoryAttributeException(name);
    return value;
}

} // namespace

PointSymbol::PointSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                         const RastersTable* rasters, tmrender::DeviceType device)
    : deviceType(device)
{
    width = static_cast<float>(
        MapSymbol::parse_color_value(mandatory_point_attribute(*element, common_width_on_screen_attr)));
    const std::string scale = element->attribute(common_reference_scale_attr);
    if (!scale.empty())
        referenceScale = static_cast<float>(MapSymbol::parse_color_value(scale));

    const std::string rasterName = mandatory_point_attribute(*element, common_raster_ref_attr);
    const auto found = rasters ? rasters->find(rasterName) : RastersTable::const_iterator();
    if (!rasters || found == rasters->end() || !found->second)
        throw InvalidElementReferenceException(common_raster_ref_attr, rasterName);
    raster = found->second;

    for (const MapSymbol::IO::ElementPtr& animation : animationElements(*element, animations)) {
        AnimationDescription description;
        readAnimationTypeAndTime(*animation, description);
        addAppearAnimator(description);
    }
}

PointSymbol::PointSymbol(const TInterface<tmrender::ISurface>& surface, const tmmath::vector2r& hotspot, float width,
                         const std::vector<AnimationDescription>& animationDescriptions, tmrender::DeviceType device)
    : width(width), deviceType(device)
{
    for (const AnimationDescription& description : animationDescriptions)
        addAppearAnimator(description);
    raster = boost::make_shared<MapSymbol::RasterWrapper<MapSymbol::ProxyPtr, MapSymbol::RasterTraits<MapSymbol::ProxyPtr>>>(
        boost::make_shared<SurfaceProxy>(surface, hotspot.x, hotspot.y));
}

void PointSymbol::addAppearAnimator(const AnimationDescription& description)
{
    AppearAnimatorSetup setup;
    setup.duration = description.time;
    setup.from.reset(new tmrender::SColorStream({0x00000000u}));
    setup.to.reset(new tmrender::SColorStream({0xFFFFFFFFu}));
    const auto animator = symbolMakers()->makeAppearAnimator(setup);
    if (description.type)
        animators.setSkinAnimator(*description.type, animator);
    else
        animators.setDefaultSkinAnimator(animator);
}

tmrender::SceneNodePtr PointSymbol::createSceneNode(const tmrender::CustomColor&)
{
    RasterNodeSetup setup;
    setup.width = width;
    setup.referenceScale = referenceScale;
    setup.rasters = raster->rasters();
    setup.quadRasterSetLinker = deviceType == tmrender::printer;
    return symbolMakers()->makeRasterNode(setup);
}

boost::shared_ptr<tmrender::ISkinAnimator> PointSymbol::getSkinAnimator(tmrender::AnimationType type,
                                                                        const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> PointSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

} // namespace tme
