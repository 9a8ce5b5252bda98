#pragma once

#include "engine/data/SharedStream.h"
#include "engine/render/CGraphicsPrimitive.h"
#include "engine/scene/CVertexSceneNode.h"
#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/IGraphicsSceneNode.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace tme {
namespace tmrender {

class CPrimitiveRenderNode;
class CVertexRenderNode;

// The 2-D footprint and height of a node, for projects that place 3-D geometry.
class IProjectBoundRectSceneNode
{
public:
    virtual ~IProjectBoundRectSceneNode() = default;
    // Collects the footprint once; false when a walk stopped.
    virtual bool computeFootprint() = 0;
    virtual const std::vector<tmmath::vector2r>& getFootprint() const = 0;
    virtual float getHeight() const = 0;
    virtual tmmath::rect2r getProjectBoundRect() = 0;
};

// Line and area geometry drawn as primitive render nodes over one vertex stream, usually the
// shared one of its parent vertex node, with which it registers as a buffer user. Morph
// animators may edit its primitives in place (mode 1) or give it a private copy of geometry that
// replaces the shared one while they run (mode 2). One thread at a time.
class CPrimitiveSetSceneNode : public IGraphicsSceneNode, public IMorphAnimatedSceneNode, public ISharedBufferUser
{
public:
    static constexpr std::uint32_t type_code = 0x900113;
    static constexpr std::uint32_t marker_flag = 0x1;
    static constexpr std::uint32_t hidden_flag = 0x2;

    // The private geometry of an animation in mode 2. Its end gives the owner back to the shared
    // buffer when it had a vertex render node of its own.
    struct SDataCopy
    {
        explicit SDataCopy(CPrimitiveSetSceneNode* node) : owner(node) {}
        SDataCopy(const SDataCopy&) = delete;
        SDataCopy& operator=(const SDataCopy&) = delete;
        ~SDataCopy();

        void setVertexRenderNode(CVertexRenderNode* node);
        void releasePrimitives();

        CPrimitiveSetSceneNode* owner;                // not counted; null once the owner is gone
        CVertexRenderNode* vertexRenderNode = nullptr; // one render-node count
        std::vector<CPrimitiveRenderNode*> primitives; // one render-node count each
        bool useOwnPrimitives = false;
    };

    CPrimitiveSetSceneNode() = default;
    ~CPrimitiveSetSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    void linkRenderNodes(boost::shared_ptr<ISceneLinker>& linker) override;
    IAnimatedSceneNode* getAnimatedNode() override { return this; }
    void releaseRenderResources() override;
    bool enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator) override;
    SVertexStream* getVertexStream() override;
    void constructOwnRenderNodes(SRenderTreeContext& context) override;

    bool beginAnimation(int mode) override;
    void endAnimation() override;

    SVertexStream* getOriginalVertexStream() override { return vertexStream.get(); }
    std::uint32_t getVertexRange() override;
    bool visitPrimitives(IMorphSourcePrimitiveEnumerator* enumerator) override;
    bool visitMorphPrimitives(IMorphSourcePrimitiveEnumerator* enumerator) override;
    void setMorphVertexStream(SVertexStream* const& stream) override;
    SVertexStream* getMorphVertexStream() override;
    void setMorphVertexRenderNode(CVertexRenderNode* node) override;
    void setMorphVertexParameter(int parameter) override;
    void setMorphOption(int) override {}
    int getMorphOption() override { return 0; }
    void setMorphOptionB(int) override {}
    void morphDataChanged(const void* data) override;
    void invalidateMorphBounds() override;
    void setMorphPrimitives(IMorphPrimitiveProvider* provider) override;
    std::vector<float> getMorphParameters() override { return {}; }

    void bufferCallbackGone(ISharedBufferCallback* callback) override;

    // Ends any animation, leaves the old buffer owner, drops the primitives and the old stream,
    // then takes `stream` (one reference) and registers with `callback` (may be null).
    void setPrimitives(SVertexStream* stream, ISharedBufferCallback* callback);
    // Appends a copy of the description (its index list copied) and widens the vertex range.
    void addPrimitive(const CGraphicsPrimitive& description);
    // Appends `count` vertices from `first` with `flags`.
    void addPrimitive(std::int32_t mode, std::uint32_t first, std::uint32_t count, std::uint32_t flags);
    // Appends a 16-bit indexed primitive; without `copy` the node takes `indices` (from new[]).
    // Null indices give an empty primitive.
    void addIndexedPrimitive(std::int32_t mode, const std::uint16_t* indices, std::uint32_t count,
                             std::uint32_t flags, bool copy);

    // Calls `visit` for each effective primitive in order.
    void forEachPrimitive(const std::function<void(const CPrimitiveRenderNode*)>& visit) const;
    // The effective primitives with the map data's marker (0x1) set, or clear.
    std::vector<CPrimitiveRenderNode*> selectPrimitives(bool flagged) const;
    // While animated: the colour index of every line primitive.
    void setLineColorIndex(int index);
    // While animated: line primitives follow `lines`, area primitives `areas`; points stay.
    void setPrimitivesVisible(bool lines, bool areas);

    // The primitives drawn: the copy's in mode 2 when it replaces them, the own ones otherwise.
    const std::vector<CPrimitiveRenderNode*>& effectivePrimitives() const;

    boost::shared_ptr<SDataCopy> morphCopy;
    std::int32_t animationMode = 0;
    std::vector<CPrimitiveRenderNode*> primitives; // one render-node count each
    std::uint32_t firstVertex = 0x7fffffff;        // lowest vertex used; 0x7fffffff when empty
    std::uint32_t endVertex = 0;                   // one past the highest vertex used; 0 when empty
    StreamRef<SVertexStream> vertexStream;
    ISharedBufferCallback* bufferCallback = nullptr; // not counted; told by its owner when it goes

protected:
    // Marks the node changed (0x1000000) and its ancestors.
    void markMorphChanged() { markChangedUpwards(); }

private:
    void appendPrimitive(CPrimitiveRenderNode* node);
    // Drops this node's share of the copy; a copy an animator still holds is remembered, so that
    // it forgets its owner when the node goes first.
    void dropCopy();
    void releaseOwnPrimitives();
    SDataCopy* activeCopy() const { return animationMode == 2 ? morphCopy.get() : nullptr; }

    std::vector<boost::weak_ptr<SDataCopy>> sharedCopies_; // copies dropped while still shared
};

// A footprint with a height (3-D buildings).
class CPrimitiveSetWithHeightSceneNode : public CPrimitiveSetSceneNode, public IProjectBoundRectSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x1910113;

    std::uint32_t typeCode() const override { return type_code; }
    // The bounding box with its upper z at the height.
    void getBoundBox(float box[6]) override;
    std::vector<float> getMorphParameters() override { return {height}; }

    // Collects the x and y of every vertex of the own non-line primitives, once.
    bool computeFootprint() override;
    const std::vector<tmmath::vector2r>& getFootprint() const override { return footprint; }
    float getHeight() const override { return height; }
    tmmath::rect2r getProjectBoundRect() override { return updateBoundRect(); }

    float height = 0.0f;
    std::vector<tmmath::vector2r> footprint;
};

// Geometry of one indoor floor.
class CPrimitiveSetWithLevelSceneNode : public CPrimitiveSetSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x2900113;

    std::uint32_t typeCode() const override { return type_code; }
    std::vector<float> getMorphParameters() override { return {float(level)}; }

    std::uint32_t level = 0;
};

// Geometry that follows a directional object node and is identified point by point.
class CDirectionalPrimitiveSetSceneNode : public CPrimitiveSetSceneNode
{
public:
    explicit CDirectionalPrimitiveSetSceneNode(ISceneNode* source) : directionSource(source) {}

    // One value: the bit pattern of 1 when the directional object above has a direction, else of
    // 0 (also without a source).
    std::vector<float> getMorphParameters() override;

    // Each vertex the primitives use, lifted to z = 1, is tested as a point; the first reported
    // hit answers.
    bool identifySelf(IIdentifyProcessor& processor) override;

    ISceneNode* directionSource; // not counted
};

} // namespace tmrender
} // namespace tme
