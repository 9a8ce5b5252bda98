#include "engine/symbols/DirectionalRasterSymbol.h"

#include "engine/style/RasterItems.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolExceptions.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

namespace {

std::string mandatory_directional_raster_attribute(const MapSymbol::IO::IStyleLibraryElement& element,
                                                   const std::string& name)
{
    std::string value = element.attribute(name);
    if (value.empty())
        throw MissedMandatoryAttributeException(name);
    return value;
}

} // namespace

const std::uint32_t DirectionalRasterSymbol::max_rotation_atlas_size_ = 360;

DirectionalRasterSymbol::DirectionalRasterSymbol(const MapSymbol::IO::ElementPtr& element, const RastersTable* rasters)
{
    screenWidth = static_cast<float>(
        MapSymbol::parse_color_value(mandatory_directional_raster_attribute(*element, common_width_on_screen_attr)));
    const std::string scale = element->attribute(common_reference_scale_attr);
    if (!scale.empty())
        referenceScale = static_cast<float>(MapSymbol::parse_color_value(scale));
    const std::string rasterName = mandatory_directional_raster_attribute(*element, common_raster_ref_attr);

    std::uint32_t copies = 32;
    const std::string atlasSize = element->attribute(rotation_atlas_size_attr);
    if (!atlasSize.empty())
        copies = MapSymbol::parse_color_value(atlasSize);
    // No copies would leave the node lists without a first image to key them by.
    if (copies == 0 || copies > max_rotation_atlas_size_)
        throw MapSymbol::WrongValueFormatException("Attribute value format error.");

    const auto found = rasters ? rasters->find(rasterName) : RastersTable::const_iterator();
    if (!rasters || found == rasters->end() || !found->second)
        throw InvalidElementReferenceException(common_raster_ref_attr, rasterName);

    const std::vector<MapSymbol::ProxyPtr>& images = found->second->rasters();
    rotationSets.resize(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const SourceRaster source = images[i] ? SourceRaster(images[i]->surface(), images[i]->hotspot().x,
                                                             images[i]->hotspot().y)
                                              : SourceRaster(nullptr, 0.0f, 0.0f);
        rotationSets[i].reserve(copies);
        for (std::uint32_t l = 0; l < copies; ++l)
            rotationSets[i].push_back(rotateRaster(source, static_cast<float>(l) * 360.0f / static_cast<float>(copies)));
    }
}

tmrender::SceneNodePtr DirectionalRasterSymbol::createSceneNode(const tmrender::CustomColor&)
{
    DirectionalRasterNodeSetup setup;
    setup.screenWidth = screenWidth;
    setup.referenceScale = referenceScale;
    setup.rotationSets = rotationSets;
    return symbolMakers()->makeDirectionalRasterNode(setup);
}

boost::shared_ptr<tmrender::ISkinAnimator> DirectionalRasterSymbol::getSkinAnimator(
    tmrender::AnimationType type, const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> DirectionalRasterSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

} // namespace tme
