#pragma once

#include "engine/style/RasterItems.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolAnimatorSet.h"

#include <vector>

namespace tme {

// The symbol of "raster_marker" elements: an icon (one raster, or a set of sizes) drawn at each
// map point with a fixed width on screen, faded in from transparent to opaque white by its
// appearance animations. Immutable once built (apart from the animator set's cache).
class PointSymbol : public tmrender::IPointSymbol
{
public:
    // Reads "width_screen_lmu" (MissedMandatoryAttributeException when absent), "reference_scale",
    // "raster_ref" (MissedMandatoryAttributeException when absent,
    // InvalidElementReferenceException when unknown), then the animations; malformed numbers
    // and animation errors throw MapSymbol::WrongValueFormatException.
    PointSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations, const RastersTable* rasters,
                tmrender::DeviceType device);
    // An icon of program code: one raster of the surface and hot spot, the width, and one
    // appearance animator per description (their colours are not used).
    PointSymbol(const TInterface<tmrender::ISurface>& surface, const tmmath::vector2r& hotspot, float width,
                const std::vector<AnimationDescription>& animationDescriptions, tmrender::DeviceType device);

    // A raster node with zero margins, the size and every raster of the item in order; on the
    // printer with a raster-quad linker of its own. The custom colour is not used.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;

    boost::shared_ptr<MapSymbol::RasterItem> raster;
    float width = 0;
    float referenceScale = 0;
    SymbolAnimatorSet animators;
    tmrender::DeviceType deviceType;

private:
    void addAppearAnimator(const AnimationDescription& description);
};

} // namespace tme
