#pragma once

#include "engine/symbols/ISymbol.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <mutex>

namespace tme {

// A symbol's animators by animation type, with defaults for the types not listed and a cache
// of colour-customised skin animators. Filled by the symbol's constructor; afterwards only the
// cache grows, under its own lock, so lookups may come from any thread.
class SymbolAnimatorSet
{
public:
    using SkinAnimatorPtr = boost::shared_ptr<tmrender::ISkinAnimator>;
    using MorphAnimatorPtr = boost::shared_ptr<tmrender::IMorphAnimator>;
    using TransformAnimatorPtr = boost::shared_ptr<tmrender::ITransformAnimator>;

    SymbolAnimatorSet() = default;
    SymbolAnimatorSet(const SymbolAnimatorSet&) = delete;
    SymbolAnimatorSet& operator=(const SymbolAnimatorSet&) = delete;

    // The entry of the type when there is one (even an empty one), else the default.
    SkinAnimatorPtr findSkinAnimator(tmrender::AnimationType type) const;
    // Without a colour as findSkinAnimator; with one, the base animator's clone for that colour,
    // made once per (type, colour) and then shared. Empty when there is no base animator, and
    // nothing is cached then.
    SkinAnimatorPtr getSkinAnimator(tmrender::AnimationType type, const tmrender::CustomColor& customColor);
    MorphAnimatorPtr getMorphAnimator(tmrender::AnimationType type) const;
    TransformAnimatorPtr getTransformAnimator(tmrender::AnimationType type) const;

    // Insert or replace the entry of the type.
    void setSkinAnimator(tmrender::AnimationType type, const SkinAnimatorPtr& animator);
    void setMorphAnimator(tmrender::AnimationType type, const MorphAnimatorPtr& animator);
    void setTransformAnimator(tmrender::AnimationType type, const TransformAnimatorPtr& animator);
    void setDefaultSkinAnimator(const SkinAnimatorPtr& animator) { defaultSkinAnimator = animator; }
    void setDefaultMorphAnimator(const MorphAnimatorPtr& animator) { defaultMorphAnimator = animator; }
    void setDefaultTransformAnimator(const TransformAnimatorPtr& animator) { defaultTransformAnimator = animator; }

    // The maps come first, so that the defaults are released before them.
    std::map<tmrender::AnimationType, SkinAnimatorPtr> skinAnimators;
    std::map<tmrender::AnimationType, std::map<std::uint32_t, SkinAnimatorPtr>> customColorSkinAnimators; // guarded by cacheMutex_
    std::map<tmrender::AnimationType, MorphAnimatorPtr> morphAnimators;
    std::map<tmrender::AnimationType, TransformAnimatorPtr> transformAnimators;
    SkinAnimatorPtr defaultSkinAnimator;
    MorphAnimatorPtr defaultMorphAnimator;
    TransformAnimatorPtr defaultTransformAnimator;

private:
    std::mutex cacheMutex_; // guards customColorSkinAnimators
};

} // namespace tme
