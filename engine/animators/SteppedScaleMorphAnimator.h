#pragma once

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/animators/ScaleStepQuantiser.h"
#include "engine/data/SharedStream.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <unordered_map>

namespace tme {

// The part the pseudo-bold animators share: a width and an optional border width that follow
// the map scale in the steps of a quantiser, and one geometry record (`Info`) per attached node,
// redrawn through applyScale whenever the stepped scale changes. Detaching makes the node leave
// its animation. Records nodes by address, never owns them. Not locked.
template <class Info>
class SteppedScaleMorphAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    SteppedScaleMorphAnimator(const float& width, const float& borderWidth, const float& scaleStep,
                              const float& minimumScale, const float& maximumScale)
        : width_(width), hasBorder_(borderWidth != 0.0f), borderWidth_(borderWidth),
          quantiser_(scaleStep, minimumScale, maximumScale)
    {
    }

    void forget(tmrender::IAnimatedSceneNode* node) override { nodes_.erase(node); }
    void detach(tmrender::IAnimatedSceneNode* node) override
    {
        if (nodes_.erase(node))
            node->endAnimation();
    }
    // Redraws every node when the stepped scale changes.
    void setScale(const tmmath::vector3r&, float scale) override
    {
        const float q = quantiser_.value(scale);
        if (q == currentScale_)
            return;
        currentScale_ = q;
        for (const auto& entry : nodes_)
            applyScale(entry.second);
    }

    const Info* infoOf(tmrender::IAnimatedSceneNode* node) const
    {
        const auto found = nodes_.find(node);
        return found == nodes_.end() ? nullptr : found->second.info.get();
    }

protected:
    struct Entry
    {
        tmrender::IMorphAnimatedSceneNode* node = nullptr;
        boost::shared_ptr<Info> info;
    };

    // Keeps (or replaces) the node's record and draws it at the current scale.
    void store(tmrender::IAnimatedSceneNode* key, tmrender::IMorphAnimatedSceneNode* node,
               const boost::shared_ptr<Info>& info)
    {
        Entry& entry = nodes_[key];
        entry.node = node;
        entry.info = info;
        applyScale(entry);
    }
    // Gives the node a fresh morph stream of `vertexCount` vertices, ends its update and stores
    // its record.
    void attachMorphStream(tmrender::IAnimatedSceneNode* key, tmrender::IMorphAnimatedSceneNode* node,
                           const boost::shared_ptr<Info>& info, std::uint32_t vertexCount)
    {
        tmrender::StreamRef<tmrender::SVertexStream> stream(new tmrender::SVertexStream);
        stream->allocate(vertexCount, 0);
        node->setMorphVertexStream(stream.get());
        node->restoreAnimationState(0);
        store(key, node, info);
    }
    virtual void applyScale(const Entry& entry) const = 0;

    float width_;
    bool hasBorder_;
    float borderWidth_;
    ScaleStepQuantiser quantiser_;
    float currentScale_ = 0.0f;
    std::unordered_map<tmrender::IAnimatedSceneNode*, Entry> nodes_;
};

} // namespace tme
