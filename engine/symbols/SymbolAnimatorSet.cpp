#include "engine/symbols/SymbolAnimatorSet.h"

#include "engine/animators/IAnimator.h"

namespace tme {

namespace {

template <class Map>
typename Map::mapped_type entry_or_default(const Map& map, tmrender::AnimationType type,
                                           const typename Map::mapped_type& fallback)
{
    const auto found = map.find(type);
    return found != map.end() ? found->second : fallback;
}

} // namespace

SymbolAnimatorSet::SkinAnimatorPtr SymbolAnimatorSet::findSkinAnimator(tmrender::AnimationType type) const
{
    return entry_or_default(skinAnimators, type, defaultSkinAnimator);
}

SymbolAnimatorSet::SkinAnimatorPtr SymbolAnimatorSet::getSkinAnimator(tmrender::AnimationType type,
                                                                      const tmrender::CustomColor& customColor)
{
    if (!customColor)
        return findSkinAnimator(type);
    std::lock_guard<std::mutex> lock(cacheMutex_);
    const auto byType = customColorSkinAnimators.find(type);
    if (byType != customColorSkinAnimators.end()) {
        const auto byColour = byType->second.find(customColor->value);
        if (byColour != byType->second.end())
            return byColour->second;
    }
    const SkinAnimatorPtr base = findSkinAnimator(type);
    if (!base)
        return base;
    SkinAnimatorPtr clone = base->cloneForCustomColor(*customColor);
    customColorSkinAnimators[type][customColor->value] = clone;
    return clone;
}

SymbolAnimatorSet::MorphAnimatorPtr SymbolAnimatorSet::getMorphAnimator(tmrender::AnimationType type) const
{
    return entry_or_default(morphAnimators, type, defaultMorphAnimator);
}

SymbolAnimatorSet::TransformAnimatorPtr SymbolAnimatorSet::getTransformAnimator(tmrender::AnimationType type) const
{
    return entry_or_default(transformAnimators, type, defaultTransformAnimator);
}

void SymbolAnimatorSet::setSkinAnimator(tmrender::AnimationType type, const SkinAnimatorPtr& animator)
{
    skinAnimators[type] = animator;
}

void SymbolAnimatorSet::setMorphAnimator(tmrender::AnimationType type, const MorphAnimatorPtr& animator)
{
    morphAnimators[type] = animator;
}

void SymbolAnimatorSet::setTransformAnimator(tmrender::AnimationType type, const TransformAnimatorPtr& animator)
{
    transformAnimators[type] = animator;
}

} // namespace tme
