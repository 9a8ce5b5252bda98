#pragma once

#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/RasterRotation.h"
#include "engine/symbols/SymbolAnimatorSet.h"

#include <cstdint>
#include <vector>

namespace tme {

// The symbol of "directional_raster" elements: an icon drawn turned towards a direction. Every
// image of the referenced raster item is turned once, when the symbol is built, into
// "rotation_atlas_size" copies (32 by default) at equal angle steps from 0 degrees; nodes pick
// among the copies. No animators. Immutable once built; the copies are shared with its nodes.
class DirectionalRasterSymbol : public tmrender::IPointSymbol
{
public:
    // The most copies one image may be turned into.
    static const std::uint32_t max_rotation_atlas_size_;

    // Reads "width_screen_lmu" (MissedMandatoryAttributeException when absent), "reference_scale",
    // "raster_ref" (MissedMandatoryAttributeException when absent), "rotation_atlas_size", then
    // looks the raster up (InvalidElementReferenceException when unknown). Malformed numbers,
    // and an atlas size of 0 or above max_rotation_atlas_size_, throw
    // MapSymbol::WrongValueFormatException "Attribute value format error.".
    DirectionalRasterSymbol(const MapSymbol::IO::ElementPtr& element, const RastersTable* rasters);

    // A directional icon node with the size and a copy of every list of turned copies; the
    // custom colour is not used.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;

    std::vector<std::vector<RotatedRaster>> rotationSets;
    float screenWidth = 0.0f;
    float referenceScale = 0.0f;
    SymbolAnimatorSet animators;
};

} // namespace tme
