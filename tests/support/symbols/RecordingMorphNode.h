#pragma once

#include "engine/animators/IAnimator.h"
#include "engine/render/CGraphicsPrimitive.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace SymbolTest {

// A morph node over a list of own primitives (type and colour index each) that records the
// animation modes it is asked for. It accepts the modes in `acceptedModes`; operations on
// replacement geometry are not supported and throw.
class RecordingMorphNode : public tme::tmrender::IMorphAnimatedSceneNode
{
public:
    struct Primitive
    {
        tme::tmrender::CGraphicsPrimitive description;
        std::int32_t colorIndex = 0;
    };

    explicit RecordingMorphNode(const std::vector<tme::tmrender::PrimitiveType>& types)
    {
        for (const auto type : types) {
            Primitive primitive;
            primitive.description.mode = type;
            primitives.push_back(primitive);
        }
    }

    bool beginAnimation(int mode) override
    {
        modes.push_back(mode);
        for (int accepted : acceptedModes)
            if (accepted == mode) {
                mode_ = mode;
                return true;
            }
        return false;
    }
    void endAnimation() override
    {
        ++leaves;
        mode_ = 0;
    }
    int mode() const { return mode_; }

    std::vector<std::int32_t> colorIndices() const
    {
        std::vector<std::int32_t> result;
        for (const auto& primitive : primitives)
            result.push_back(primitive.colorIndex);
        return result;
    }

    bool visitPrimitives(tme::tmrender::IMorphSourcePrimitiveEnumerator* enumerator) override
    {
        for (auto& primitive : primitives)
            if (!enumerator->visitPrimitive(primitive.description, primitive.colorIndex))
                return false;
        return true;
    }

    tme::tmrender::SVertexStream* getOriginalVertexStream() override { return unsupported<tme::tmrender::SVertexStream*>(); }
    std::uint32_t getVertexRange() override { return unsupported<std::uint32_t>(); }
    bool visitMorphPrimitives(tme::tmrender::IMorphSourcePrimitiveEnumerator*) override { return unsupported<bool>(); }
    void setMorphVertexStream(tme::tmrender::SVertexStream* const&) override { unsupported<void>(); }
    tme::tmrender::SVertexStream* getMorphVertexStream() override { return unsupported<tme::tmrender::SVertexStream*>(); }
    void setMorphVertexRenderNode(tme::tmrender::CVertexRenderNode*) override { unsupported<void>(); }
    void setMorphVertexParameter(int) override { unsupported<void>(); }
    void setMorphOption(int) override { unsupported<void>(); }
    int getMorphOption() override { return unsupported<int>(); }
    void setMorphOptionB(int) override { unsupported<void>(); }
    void morphDataChanged(const void*) override { unsupported<void>(); }
    void invalidateMorphBounds() override { unsupported<void>(); }
    void setMorphPrimitives(tme::tmrender::IMorphPrimitiveProvider*) override { unsupported<void>(); }
    std::vector<float> getMorphParameters() override { return {}; }

    std::vector<Primitive> primitives;
    std::vector<int> acceptedModes{1, 2};
    std::vector<int> modes; // every mode asked for, in order
    int leaves = 0;         // endAnimation calls

private:
    template <class T>
    T unsupported()
    {
        throw std::runtime_error("RecordingMorphNode: replacement geometry is not supported");
    }

    int mode_ = 0;
};

} // namespace SymbolTest
