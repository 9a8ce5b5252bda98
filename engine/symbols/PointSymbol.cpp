#include "engine/symbols/PointSymbol.h"

#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolExceptions.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

namespace tme {

std::string readMandatoryAttribute(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name)
{
    std::string value = element.attribute(name);
    if (value.empty())
        throw MissedMandatoryAttributeException(name);
    return value;
}

void readIconAttributes(const MapSymbol::IO::IStyleLibraryElement& element, const RastersTable* rasters,
                        float& width, float& referenceScale, boost::shared_ptr<MapSymbol::RasterItem>& raster)
{
    width = static_cast<float>(
        MapSymbol::parse_color_value(readMandatoryAttribute(element, common_width_on_screen_attr)));
    const std::string scale = element.attribute(common_reference_scale_attr);
    if (!scale.empty())
        referenceScale = static_cast<float>(MapSymbol::parse_color_value(scale));
    raster = findRasterItem(rasters, readMandatoryAttribute(element, common_raster_ref_attr));
}

boost::shared_ptr<MapSymbol::RasterItem> findRasterItem(const RastersTable* rasters, const std::string& name)
{
    const auto found = rasters ? rasters->find(name) : RastersTable::const_iterator();
    if (!rasters || found == rasters->end() || !found->second)
        throw InvalidElementReferenceException(common_raster_ref_attr, name);
    return found->second;
}

void addAppearAnimator(SymbolAnimatorSet& animators, const AnimationDescription& description,
                       const tmrender::SColorStream& from, const tmrender::SColorStream& to)
{
    AppearAnimatorSetup setup;
    setup.duration = description.time;
    setup.from.reset(copyColorStream(from));
    setup.to.reset(copyColorStream(to));
    const auto animator = symbolMakers()->makeAppearAnimator(setup);
    if (description.type)
        animators.setSkinAnimator(*description.type, animator);
    else
        animators.setDefaultSkinAnimator(animator);
}

void addIconAppearAnimator(SymbolAnimatorSet& animators, const AnimationDescription& description)
{
    const tmrender::StreamRef<tmrender::SColorStream> transparent(new tmrender::SColorStream({0x00000000u}));
    const tmrender::StreamRef<tmrender::SColorStream> white(new tmrender::SColorStream({0xFFFFFFFFu}));
    addAppearAnimator(animators, description, *transparent, *white);
}

PointSymbol::PointSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                         const RastersTable* rasters, tmrender::DeviceType device)
    : deviceType(device)
{
    readIconAttributes(*element, rasters, width, referenceScale, raster);

    for (const MapSymbol::IO::ElementPtr& animation : animationElements(*element, animations)) {
        AnimationDescription description;
        readAnimationTypeAndTime(*animation, description);
        addIconAppearAnimator(animators, description);
    }
}

PointSymbol::PointSymbol(const TInterface<tmrender::ISurface>& surface, const tmmath::vector2r& hotspot, float width,
                         const std::vector<AnimationDescription>& animationDescriptions, tmrender::DeviceType device)
    : width(width), deviceType(device)
{
    for (const AnimationDescription& description : animationDescriptions)
        addIconAppearAnimator(animators, description);
    raster = boost::make_shared<MapSymbol::RasterWrapper<MapSymbol::ProxyPtr, MapSymbol::RasterTraits<MapSymbol::ProxyPtr>>>(
        boost::make_shared<SurfaceProxy>(surface, hotspot.x, hotspot.y));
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
