#include "engine/construction/HouseBlockProjection.h"

#include "engine/construction/RTreeNode.h"
#include "engine/construction/RenderingOrder.h"
#include "engine/construction/SublayerSceneUtilities.h"
#include "engine/data/OriginalIdCursor.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/TreeSection.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CView.h"
#include "engine/scene/IGraphicsSceneNode.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"
#include "system/logging/Logger.h"

#include <boost/function.hpp>

#include <cmath>
#include <cstring>
#include <set>

namespace tme {
namespace tmrender {

namespace {

namespace gtl = boost::polygon;

const std::uint32_t kModelMeshKind = 0xB10110;
const std::uint32_t kHouseSublayerType = 5;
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
    // The tree form's.
    IHouseBlockLeafVisitor* visitor = nullptr;
    boost::shared_ptr<PartToOriginalSection> partToOriginal;
    tml::IReadFile* file = nullptr; // one reference
    std::unique_ptr<HouseLeafWalk> walk;

    Impl(CView* v, boost::shared_ptr<ReferencesSection> r, const ObjectKey& k) : view(v), references(std::move(r)), key(k) {}
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl()
    {
        if (file)
            file->releaseReference();
    }

    // The keys of this step; false when none is left.
    bool gatherKeys(std::set<ObjectKey>& keys);
    // The keys of the leaf's objects: as many original identifiers as the leaf has objects and the
    // section maps.
    void readLeafKeys(const RTreeNode& leaf, std::uint32_t sublayer, std::set<ObjectKey>& keys) const;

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

bool CHouseBlockProjectionEnumerator::Impl::gatherKeys(std::set<ObjectKey>& keys)
{
    if (!walk) {
        if (done)
            return false;
        done = true;
        keys.insert(key);
        return true;
    }
    const RTreeNode* leaf = nullptr;
    std::uint32_t sublayer = 0;
    if (!walk->next(leaf, sublayer))
        return false;
    readLeafKeys(*leaf, sublayer, keys);
    visitor->onLeaf(*leaf);
    return true;
}

void CHouseBlockProjectionEnumerator::Impl::readLeafKeys(const RTreeNode& leaf, std::uint32_t sublayer,
                                                         std::set<ObjectKey>& keys) const
{
    if (!partToOriginal || !file || !leaf.leafData())
        return;
    const std::uint32_t layerKey = references->sublayerAt(sublayer).layer + 1;
    const std::uint32_t count = leaf.leafData()->object_count;
    try {
        OriginalIdCursor cursor(file, sublayer, leaf.leafData()->first_object, partToOriginal, *references);
        for (std::uint32_t k = 0; k < count; ++k) {
            const std::uint32_t id = cursor.next();
            if (id == 0)
                break; // fewer mapped parts than objects
            keys.insert(ObjectKey{layerKey, id});
        }
    } catch (const std::exception& error) {
        // A damaged mapping: the leaf's remaining objects are not asked for.
        QZ_LOG(2, "Map", QStringLiteral("house block identifiers of sublayer %1 cannot be read: %2")
                             .arg(sublayer)
                             .arg(QString::fromUtf8(error.what())));
    }
}

HouseLeafWalk::HouseLeafWalk(boost::shared_ptr<ReferencesSection> references, RootOf rootOf)
    : references_(std::move(references)), rootOf_(std::move(rootOf))
{
}

void HouseLeafWalk::reset()
{
    started_ = false;
    sublayer_ = 0;
    root_.reset();
    cursor_ = nullptr;
    stack_.clear();
}

bool HouseLeafWalk::next(const RTreeNode*& leaf, std::uint32_t& sublayer)
{
    if (!references_)
        return false;
    while (!nextInSublayer(leaf)) {
        if (started_)
            ++sublayer_;
        started_ = true;
        if (sublayer_ >= references_->sublayerCount())
            return false;
        root_ = rootOf_(sublayer_);
        cursor_ = root_.get();
        stack_.clear();
    }
    sublayer = sublayer_;
    return true;
}

bool HouseLeafWalk::nextInSublayer(const RTreeNode*& leaf)
{
    if (!started_ || !root_ || references_->sublayerType(sublayer_) != kHouseSublayerType)
        return false;
    for (;;) {
        while (!stack_.empty() && !cursor_) {
            cursor_ = stack_.back()->nextSibling();
            stack_.pop_back();
        }
        if (stack_.empty() && !cursor_)
            return false;
        stack_.push_back(cursor_);
        cursor_ = cursor_->firstChild();
        const RTreeNode* top = stack_.back();
        if (!cursor_ && top->isLeaf() && top->leafData() && top->leafData()->object_count != 0) {
            leaf = top;
            return true;
        }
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
    : impl_(new Impl(view, std::move(references), key))
{
    reset();
}

CHouseBlockProjectionEnumerator::~CHouseBlockProjectionEnumerator() = default;

CHouseBlockProjectionEnumerator::CHouseBlockProjectionEnumerator(CView* view, const SectionProvider& provider,
                                                                 tml::IReadFile* file, IHouseBlockLeafVisitor* visitor)
    : CHouseBlockProjectionEnumerator(view, provider.getReferencesSection(), ObjectKey{})
{
    impl_->visitor = visitor;
    impl_->partToOriginal = provider.getPartToOriginalSection();
    if (file)
        file->addReference();
    impl_->file = file;
    const boost::shared_ptr<TreeSection> tree = provider.getTreeSection();
    impl_->walk.reset(new HouseLeafWalk(impl_->references, [tree](std::uint32_t sublayer) {
        return tree && sublayer < tree->sublayer_count() ? tree->get_root(sublayer) : boost::shared_ptr<RTreeNode>();
    }));
}

void CHouseBlockProjectionEnumerator::reset()
{
    impl_->done = false;
    if (impl_->walk)
        impl_->walk->reset();
}

bool CHouseBlockProjectionEnumerator::next(ProjectionResult& result)
{
    result.clear();
    std::set<ObjectKey> keys;
    if (!impl_->gatherKeys(keys))
        return false;
    if (!impl_->view || keys.empty())
        return true;
    CSceneViewPort viewport(655360.0f, 96.0f);
    viewport.updateFromCamera(*impl_->view, tmmath::IdentityMatrix);

    std::vector<HouseBlockInput> inputs;
    std::vector<ObjectKey> blockKeys;
    impl_->collect(viewport, inputs, blockKeys);
    ProjectedHouseBlockList list(&viewport);
    list.build(inputs);
    list.blocks.erase(std::remove_if(list.blocks.begin(), list.blocks.end(),
                                     [](const std::unique_ptr<ProjectedHouseBlock>& block) {
                                         return !withinFixedRange(block->bounds);
                                     }),
                      list.blocks.end());
    std::map<ObjectKey, std::pair<HouseOutline, HouseOutline>> sets;
    for (std::size_t position = 0; position < list.blocks.size(); ++position) {
        const ObjectKey& key = blockKeys[std::size_t(list.blocks[position]->sourceIndex)];
        if (!keys.count(key))
            continue;
        HouseBlockOutlines outlines;
        list.computeOutlines(position, outlines);
        auto& pair = sets[key];
        pair.first.insert(outlines.fullOutline);
        pair.second.insert(outlines.visibleOutline);
    }
    for (const auto& entry : sets)
        result[entry.first] = {convertOutline(entry.second.first, viewport), convertOutline(entry.second.second, viewport)};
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
