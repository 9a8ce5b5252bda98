#pragma once

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/animators/PolylineStroker.h"
#include "engine/io/tmMath.h"
#include "engine/symbols/SymbolMakers.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {
class IAnimatedSceneNode;
class IMorphAnimatedSceneNode;
}

// One arrow of a traffic line: where its colours sit in its key's colour stream (fill at
// colorSlot, border at colorSlot + 1), its centre line's ends and bounds, its start delay, its
// vertex range in its node's stream and whether it lies outside the view.
struct TrafficPrimitiveData
{
    std::int32_t colorSlot = 0;
    tmmath::vector2r firstPoint{0, 0};
    tmmath::vector2r lastPoint{0, 0};
    std::uint64_t delay = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t endVertex = 0;
    tmmath::rect2r bounds{0, 0, 0, 0};
    bool hidden = false;
    tmrender::IMorphAnimatedSceneNode* node = nullptr; // not owned
    tmrender::IAnimatedSceneNode* owner = nullptr;     // the same node, as it is keyed
};

// Cuts the line strips of a traffic node into arrows of equal length separated by gaps and
// strokes each into a body (triangles) and a border (line loop). Lives on the stack of one
// attach: the node feeds it its primitives, the animator reads the arrows and vertices, the node
// takes the render nodes (last made first). Every arrow owns the colour pair 2k, 2k + 1 (k its
// number). Strips given by 32-bit indices, other modes and strips naming vertices beyond the
// stream are passed over; arrows past the 16-bit vertex budget are dropped.
class TrafficLinePrimitiveEnumerator : public LastFirstPrimitiveProvider
{
public:
    TrafficLinePrimitiveEnumerator(const tmrender::SVertexStream* source,
                                   const boost::shared_ptr<const ArrowLineAttributes>& attributes);
    ~TrafficLinePrimitiveEnumerator() override;

    bool visitPrimitive(const tmrender::CGraphicsPrimitive& primitive, std::int32_t& colorIndex) override;
    // Cuts one strip given as points.
    void addStrip(const std::vector<tmmath::vector2r>& points);

    // (x, y, 0) for every vertex of every arrow, in the order made; 3 floats a vertex.
    std::vector<float> vertices() const;
    std::uint32_t vertexCount() const { return vertexCount_; }
    // Moves every arrow's colour pair and its render nodes' colour indices up by `base`.
    void rebaseColorSlots(std::int32_t base);
    std::vector<boost::shared_ptr<TrafficPrimitiveData>> arrows;

private:
    // Cuts `length` from the walker into piece_ (empty for a length that is not positive).
    void cut(float length);
    void record(StrokeResult& stroke);

    const tmrender::SVertexStream* source_;
    boost::shared_ptr<const ArrowLineAttributes> attributes_;
    std::uint32_t vertexCount_ = 0;
    std::vector<std::vector<tmmath::vector2r>> geometries_;
    // The walker over the current strip.
    const std::vector<tmmath::vector2r>* strip_ = nullptr;
    tmmath::vector2r walker_{0, 0};
    std::size_t next_ = 0;
    std::vector<tmmath::vector2r> piece_;
    std::vector<tmmath::vector2r> points_;
};

// Traffic arrows use 16-bit vertex numbers.
constexpr std::uint32_t traffic_vertex_budget = 65536;

} // namespace tme
