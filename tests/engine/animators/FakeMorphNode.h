#pragma once
// A morph node double: its own vertex stream and primitives, and a record of what animators do
// to it (modes, update brackets, replacement stream and pulled primitives).

#include "engine/animators/IAnimator.h"
#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace animator_test {

using tme::tmrender::CPrimitiveRenderNode;
using tme::tmrender::SVertexStream;

// `Base` is the morph node class the double stands for; its constructor takes `args`.
template <class Base = tme::tmrender::IMorphAnimatedSceneNode>
class FakeMorphNodeOn : public Base
{
public:
    template <class... Args>
    explicit FakeMorphNodeOn(Args&&... args) : Base(std::forward<Args>(args)...), source(new SVertexStream)
    {
    }
    ~FakeMorphNodeOn() override
    {
        clearPulled();
        for (CPrimitiveRenderNode* p : own)
            delete p;
    }

    // Source positions, format 0 (or format 1 with z = 7 when `withZ`).
    void setPoints(const std::vector<tmmath::vector2r>& points, bool withZ = false)
    {
        std::vector<float> data;
        for (const tmmath::vector2r& p : points) {
            data.push_back(p.x);
            data.push_back(p.y);
            if (withZ)
                data.push_back(7.0f);
        }
        source->assign(reinterpret_cast<std::uint8_t*>(data.data()), static_cast<std::uint32_t>(points.size()),
                       withZ ? 1 : 0, true);
    }
    void addRange(std::int32_t type, std::uint32_t first, std::uint32_t count, std::int32_t colorIndex = 0)
    {
        own.push_back(new CPrimitiveRenderNode(tme::tmrender::PrimitiveType(type), first, count));
        own.back()->colorIndex = colorIndex;
    }
    void addIndexed(std::int32_t type, const std::vector<std::uint16_t>& indices, std::int32_t colorIndex = 0)
    {
        own.push_back(new CPrimitiveRenderNode(tme::tmrender::PrimitiveType(type), indices));
        own.back()->colorIndex = colorIndex;
    }
    void addIndexed32(std::int32_t type, const std::vector<std::uint32_t>& indices)
    {
        own.push_back(new CPrimitiveRenderNode(tme::tmrender::PrimitiveType(type), indices));
    }

    bool beginAnimation(int mode) override
    {
        modes.push_back(mode);
        return true;
    }
    void endAnimation() override
    {
        ++ended;
        clearPulled();
        morph.reset();
    }
    void saveAnimationState() override { ++saves; }
    void restoreAnimationState(int) override { ++restores; }

    SVertexStream* getOriginalVertexStream() override { return source.get(); }
    std::uint32_t getVertexRange() override { return 0; }
    bool visitPrimitives(tme::tmrender::IMorphSourcePrimitiveEnumerator* e) override
    {
        for (CPrimitiveRenderNode* p : own)
            if (!e->visitPrimitive(*p, p->colorIndex))
                return false;
        return true;
    }
    bool visitMorphPrimitives(tme::tmrender::IMorphSourcePrimitiveEnumerator*) override { return true; }
    void setMorphVertexStream(SVertexStream* const& stream) override
    {
        morph.reset(stream);
        ++streamsSet;
    }
    SVertexStream* getMorphVertexStream() override { return morph.get(); }
    void setMorphVertexRenderNode(tme::tmrender::CVertexRenderNode*) override {}
    void setMorphVertexParameter(int) override {}
    void setMorphOption(int) override {}
    int getMorphOption() override { return 0; }
    void setMorphOptionB(int) override {}
    void morphDataChanged(const void*) override { ++dataChanges; }
    void invalidateMorphBounds() override { ++boundsInvalidations; }
    void setMorphPrimitives(tme::tmrender::IMorphPrimitiveProvider* provider) override
    {
        clearPulled();
        std::uint32_t hint = 0;
        sizeHinted = provider->sizeHint(hint, 1, 0);
        CPrimitiveRenderNode* node = nullptr;
        while (provider->nextPrimitive(node)) {
            ++node->refCount;
            pulled.push_back(node);
        }
        ++primitiveSets;
    }
    std::vector<float> getMorphParameters() override { return {}; }

    // Position of replacement vertex i.
    tmmath::vector2r morphPoint(std::uint32_t i) const
    {
        float xy[2];
        std::memcpy(xy, morph->data + i * morph->stride, sizeof xy);
        return {xy[0], xy[1]};
    }

    tme::tmrender::StreamRef<SVertexStream> source;
    std::vector<CPrimitiveRenderNode*> own;
    std::vector<int> modes;
    int ended = 0, saves = 0, restores = 0, streamsSet = 0, dataChanges = 0, boundsInvalidations = 0;
    int primitiveSets = 0;
    bool sizeHinted = false;
    tme::tmrender::StreamRef<SVertexStream> morph;
    std::vector<CPrimitiveRenderNode*> pulled;

private:
    void clearPulled()
    {
        for (CPrimitiveRenderNode* p : pulled)
            if (--p->refCount <= 0)
                delete p;
        pulled.clear();
    }
};

using FakeMorphNode = FakeMorphNodeOn<>;

// The vertex numbers a primitive draws.
inline std::vector<std::uint32_t> drawnVertices(const tme::tmrender::CGraphicsPrimitive& p)
{
    std::vector<std::uint32_t> v;
    p.forEachVertex([&v](std::uint32_t i) { v.push_back(i); });
    return v;
}

// A zigzag of n points, `step` apart along x and alternating between 0 and `step` in y.
inline std::vector<tmmath::vector2r> zigzagPoints(int n, float step)
{
    std::vector<tmmath::vector2r> points;
    for (int i = 0; i < n; ++i)
        points.push_back({i * step, (i % 2) * step});
    return points;
}

// Whether every vertex number of every pulled primitive names a replacement vertex.
inline bool pulledWithinMorphVertices(const FakeMorphNode& node)
{
    for (const CPrimitiveRenderNode* p : node.pulled)
        for (std::uint32_t v : drawnVertices(*p))
            if (!node.morph || v >= node.morph->count)
                return false;
    return true;
}

} // namespace animator_test
