#pragma once

#include "engine/style/RasterItems.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolAnimatorSet.h"

#include <string>
#include <vector>

namespace tme {

// The attribute's value; MissedMandatoryAttributeException when it is absent or empty.
std::string readMandatoryAttribute(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name);
// Reads the icon attributes the icon kinds share, in this order: "width_screen_lmu" (required),
// "reference_scale" (0 when absent), "raster_ref" (required, found in `rasters`). Throws
// MissedMandatoryAttributeException for an absent required one, InvalidElementReferenceException
// for an unknown raster, MapSymbol::WrongValueFormatException for a malformed number.
void readIconAttributes(const MapSymbol::IO::IStyleLibraryElement& element, const RastersTable* rasters,
                        float& width, float& referenceScale, boost::shared_ptr<MapSymbol::RasterItem>& raster);
// The raster item named `name`; InvalidElementReferenceException for "raster_ref" when unknown.
boost::shared_ptr<MapSymbol::RasterItem> findRasterItem(const RastersTable* rasters, const std::string& name);
// Registers a new appearance animator fading from `from` to `to` over the description's time:
// under its type, or as the default without one (a later one replaces an earlier one).
void addAppearAnimator(SymbolAnimatorSet& animators, const AnimationDescription& description,
                       const tmrender::SColorStream& from, const tmrender::SColorStream& to);
// The fade of the icon kinds: from {0x00000000} to {0xFFFFFFFF}.
void addIconAppearAnimator(SymbolAnimatorSet& animators, const AnimationDescription& description);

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
};

} // namespace tme
