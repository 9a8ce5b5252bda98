#include "engine/construction/HouseBlockProjection.h"

#include "engine/construction/RenderingOrder.h"
#include "engine/construction/SublayerSceneUtilities.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CView.h"
#include "engine/scene/IGraphicsSceneNode.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"

#include <boost/function.hpp>

#include <cmath>
#include <cstring>

namespace tme {
namespace tmrender {

namespace {

namespace gtl = boost::polygon;

const std::uint32_t kModelMeshKind = 0xB10110;
const std::uint32_t kSkippedBit = 0x1;
// Screen values whose 16.16 form leaves 32 bits: blocks reaching them are left out.
const float kLargestScreenValue = 32767.0f;

// Collects every triangle the primitives draw as three positions (x, y, z), transformed by
// `matrix`; vertices beyond the stream and streams without z give nothing.
class FaceCollector : public IScenePrimitiveEnumerator
{
public:
    FaceCollector(const tmmath::matrix4r& matrix, std::vector<tmmath::vector3r>& out) : matrix_(matrix), out_(out) {}
    SVertexStream* vertexStream() override { return stream_; }
    void setVertexStream(SVertexStream* stream) override { stream_ = stream; }
    bool addPrimitive(const CGraphicsPrimitive* primitive) override
    {
        if (!primitive || !stream_ || !stream_->data || !(stream_->format & VertexHasZ))
            return true;
        const SVertexStream& stream = *stream_;
        forEachTriangle(*primitive, [this, &stream](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            if (a >= stream.count || b >= stream.count || c >= stream.count)
                return true;
            for (std::uint32_t v : {a, b, c})
                out_.push_back(position(stream, v));
            return true;
        });
        return true;
    }

private:
    tmmath::vector3r position(const SVertexStream& stream, std::uint32_t v) const
    {
        float p[3];
        std::memcpy(p, stream.data + std::size_t(v) * stream.stride, sizeof p);
        const tmmath::matrix4r& m = matrix_;
        return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
                m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
    }

    tmmath::matrix4r matrix_;
    std::vector<tmmath::vector3r>& out_;
    SVertexStream* stream_ = nullptr;
};

// Twice the area of an integer ring by the trapezoid rule from its first point's y, halved.
double holeArea(const std::vector<gtl::point_data<int>>& ring)
{
    if (ring.size() < 2)
        return 0.0;
    const double base = ring.front().y();
    double area = 0.0;
    const auto add = [&](const gtl::point_data<int>& p, const gtl::point_data<int>& q) {
        if (p.x() != q.x())
            area += (double(q.x()) - p.x()) * ((double(q.y()) - base) + (double(p.y()) - base)) / 2.0;
    };
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        add(ring[i], ring[i + 1]);
    if (!(ring.back() == ring.front()))
        add(ring.back(), ring.front());
    return std::fabs(area);
}

bool withinFixedRange(const tmmath::rect2r& bounds)
{
    return std::fabs(bounds.minX) <= kLargestScreenValue && std::fabs(bounds.maxX) <= kLargestScreenValue &&
           std::fabs(bounds.minY) <= kLargestScreenValue && std::fabs(bounds.maxY) <= kLargestScreenValue;
}

} // namespace

struct CHouseBlockProjectionEnumerator::Impl
{
    CView* view;
    boost::shared_ptr<ReferencesSection> references;
    ObjectKey key;
    bool done = false;

    // The key of a building node; false for other nodes, skipped ones and those whose sublayer
    // the references do not hold.
    bool keyOf(const ISceneNode& node, ObjectKey& out, bool& mesh) const;
    // Every building of the scene with its faces, in drawing order, and the key of each.
    void collect(const ISceneViewPort& viewport, std::vector<HouseBlockInput>& inputs,
                 std::vector<ObjectKey>& keys) const;
};

bool CHouseBlockProjectionEnumerator::Impl::keyOf(const ISceneNode& node, ObjectKey& out, bool& mesh) const
{
    if (node.flags & kSkippedBit)
        return false;
    const IGraphicsSceneNode* graphics = identified_node(&node);
    if (!graphics)
        return false;
    mesh = ISceneNode::passesFor(node.typeCode(), kModelMeshKind);
    if (mesh) {
        // Model nodes carry their layer's id (the layer counted from 1).
        out = ObjectKey{graphics->getObjectSubId(), graphics->getObjectId()};
        return true;
    }
    if (!ISceneNode::passesFor(node.typeCode(), CPrimitiveSetWithHeightSceneNode::type_code))
        return false;
    const std::uint32_t sublayer = graphics->getObjectSubId();
    if (!references || sublayer >= references->sublayerCount())
        return false;
    out = ObjectKey{references->sublayerAt(sublayer).layer + 1, graphics->getObjectId()};
    return true;
}

void CHouseBlockProjectionEnumerator::Impl::collect(const ISceneViewPort& viewport,
                                                    std::vector<HouseBlockInput>& inputs,
                                                    std::vector<ObjectKey>& keys) const
{
    std::map<ISceneNode*, std::pair<ObjectKey, std::vector<tmmath::vector3r>>> faces;
    const boost::function<bool(ISceneNode*)> visit = [this, &faces](ISceneNode* node) {
        ObjectKey found;
        bool mesh = false;
        if (keyOf(*node, found, mesh) && !faces.count(node)) {
            auto* graphics = static_cast<IGraphicsSceneNode*>(node);
            auto& entry = faces[node];
            entry.first = found;
            FaceCollector collector(mesh ? accumulateAncestorTransform(*node) : tmmath::IdentityMatrix, entry.second);
            collector.setVertexStream(graphics->nearestVertexStream());
            graphics->enumerateOwnPrimitives(&collector);
        }
        return true;
    };
    view->visitComponentScenes(visit);
    std::vector<ISceneNode*> nodes, ordered;
    for (const auto& entry : faces)
        nodes.push_back(entry.first);
    orderByDepth(viewport, nodes, ordered);
    for (ISceneNode* node : ordered) {
        auto& entry = faces[node];
        HouseBlockInput input;
        input.sourceIndex = std::int32_t(inputs.size());
        input.mode = Triangles;
        input.vertices = std::move(entry.second);
        inputs.push_back(std::move(input));
        keys.push_back(entry.first);
    }
}

CHouseBlockProjectionEnumerator::CHouseBlockProjectionEnumerator(CView* view, const SectionProvider& provider,
                                                                 const ObjectKey& key)
    : CHouseBlockProjectionEnumerator(view, provider.getReferencesSection(), key)
{
}

CHouseBlockProjectionEnumerator::CHouseBlockProjectionEnumerator(CView* view,
                                                                 boost::shared_ptr<ReferencesSection> references,
                                                                 const ObjectKey& key)
    : impl_(new Impl{view, std::move(references), key})
{
    reset();
}

CHouseBlockProjectionEnumerator::~CHouseBlockProjectionEnumerator() = default;

void CHouseBlockProjectionEnumerator::reset()
{
    impl_->done = false;
}

bool CHouseBlockProjectionEnumerator::next(ProjectionResult& result)
{
    result.clear();
    if (impl_->done)
        return false;
    impl_->done = true;
    if (!impl_->view)
        return true;
    CSceneViewPort viewport(655360.0f, 96.0f);
    viewport.updateFromCamera(*impl_->view, tmmath::IdentityMatrix);

    std::vector<HouseBlockInput> inputs;
    std::vector<ObjectKey> keys;
    impl_->collect(viewport, inputs, keys);
    ProjectedHouseBlockList list(&viewport);
    list.build(inputs);
    list.blocks.erase(std::remove_if(list.blocks.begin(), list.blocks.end(),
                                     [](const std::unique_ptr<ProjectedHouseBlock>& block) {
                                         return !withinFixedRange(block->bounds);
                                     }),
                      list.blocks.end());
    HouseOutline whole, visible;
    bool found = false;
    for (std::size_t position = 0; position < list.blocks.size(); ++position) {
        if (!(keys[std::size_t(list.blocks[position]->sourceIndex)] == impl_->key))
            continue;
        found = true;
        HouseBlockOutlines outlines;
        list.computeOutlines(position, outlines);
        whole.insert(outlines.fullOutline);
        visible.insert(outlines.visibleOutline);
    }
    if (found)
        result[impl_->key] = {convertOutline(whole, viewport), convertOutline(visible, viewport)};
    return true;
}

CHouseBlockProjectionEnumerator::Outline CHouseBlockProjectionEnumerator::convertOutline(const HouseOutline& set,
                                                                                         const ISceneViewPort& viewport)
{
    std::vector<gtl::polygon_with_holes_data<int>> polygons;
    set.get(polygons);
    const auto toMap = [&viewport](const gtl::point_data<int>& p) {
        const tmmath::vector3r ground =
            viewport.screenToMapPlane(tmmath::vector2r{float(p.x()) / 65536.0f, float(p.y()) / 65536.0f});
        return tmmath::vector2r{ground.x, ground.y};
    };
    Outline outline;
    for (const auto& polygon : polygons) {
        std::vector<Ring> rings(1);
        for (auto p = polygon.begin(); p != polygon.end(); ++p)
            rings[0].push_back(toMap(*p));
        for (auto hole = polygon.begin_holes(); hole != polygon.end_holes(); ++hole) {
            const std::vector<gtl::point_data<int>> points(hole->begin(), hole->end());
            if (holeArea(points) < minHoleArea)
                continue;
            Ring ring;
            for (const auto& p : points)
                ring.push_back(toMap(p));
            rings.push_back(std::move(ring));
        }
        outline.push_back(std::move(rings));
    }
    return outline;
}

} // namespace tmrender
} // namespace tme
