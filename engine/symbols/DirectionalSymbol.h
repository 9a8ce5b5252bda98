#pragma once

#include "engine/animators/DirectionalGeometryAnimator.h"
#include "engine/scene/SColorStream.h"
#include "engine/style/StyleLibraryElements.h"
#include "engine/symbols/ISymbol.h"

#include <boost/shared_ptr.hpp>

namespace tme {

// The symbol of "directional_point" elements: an arrow for a moving object or concentric rings
// for a standing one. It keeps five colours (arrow, arrow border, three circle levels) and one
// geometry animator, shared by every node and answered for every animation type; it has no
// skin animators. Immutable once built.
class DirectionalSymbol : public tmrender::IPointSymbol
{
public:
    // Reads the five colours, then "move_radius_screen_lmu", "stop_radius_screen_lmu",
    // "stop_level1_radius_percent" and "stop_level2_radius_percent"; all nine are required and
    // an absent or malformed one throws MapSymbol::WrongValueFormatException.
    explicit DirectionalSymbol(const MapSymbol::IO::ElementPtr& element);

    // A material node (0x101) with its own copy of the colours, tinted with a custom colour;
    // no flags, no linker.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType,
                                                               const tmrender::CustomColor&) override
    {
        return {};
    }
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType) override;

    tmrender::SColorStream colors;
    boost::shared_ptr<DirectionalGeometryAnimator> geometryAnimator;
};

} // namespace tme
