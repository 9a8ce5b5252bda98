#pragma once

#include "engine/symbols/ISymbol.h"

namespace tme {

// The symbol of "invisible" elements and of map objects whose style draws nothing: each object
// still gets a node, one that draws nothing. No state and no animators; reads nothing.
class InvisibleSymbol : public tmrender::ISymbol
{
public:
    // A new invisible node carrying the flat-object flag; the custom colour is not used.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    // None, for every type and colour.
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    // None, for every type.
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;
    tmrender::SymbolClass getSymbolClass() const override { return tmrender::Invisible; }
};

} // namespace tme
