#pragma once

#include "engine/scene/ITextRenderNodeProvider.h"
#include "engine/style/RasterItems.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/SymbolAnimatorSet.h"

#include <cstdint>

namespace tme {

// The symbol of "poi" elements: an icon like the point symbol's, with labeling margins for its
// nodes and a height animator, shared by all its nodes, that raises or flattens the icons when
// the display mode changes. Immutable once built; the height animator keeps the display mode.
class PoiSymbol : public tmrender::IPointSymbol
{
public:
    // Reads the icon attributes as the point symbol does, then "with_height" (true when absent;
    // "Boolean value format error." otherwise unless "true" or "false"), "2d_3d_switch_time",
    // the animations and the labeling margins. An unknown "animation_ref" or "labeling_ref"
    // gives none of them, without error. The device type has no effect.
    PoiSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations, const DynamicsTable* labelings,
              const RastersTable* rasters, tmrender::DeviceType device);

    // A raster node with the margins, the size and every raster of the item in order; no
    // linker. The custom colour is not used.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    // The height animator, whatever the type.
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;
    // Hands the mode to the height animator.
    void setDisplayMode(std::int32_t mode) override;

    boost::shared_ptr<MapSymbol::RasterItem> raster;
    float width = 0;
    float referenceScale = 0;
    SymbolAnimatorSet animators;
    tmrender::SLabelingMarginsLMU labelingMargins;
};

// "with_height" (true when absent) and "2d_3d_switch_time" (the default switch time when
// absent), as the POI kinds read them.
bool readWithHeight(const MapSymbol::IO::IStyleLibraryElement& element);
std::uint64_t readDisplaySwitchTime(const MapSymbol::IO::IStyleLibraryElement& element);

} // namespace tme
