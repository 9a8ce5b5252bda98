#include "engine/scene/CPrimitiveSetSceneNode.h"

#include "engine/animators/IAnimator.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/CScaleTransformSceneNode.h"
#include "engine/scene/GraphicsIdentification.h"
#include "engine/scene/ISceneLinker.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"
#include "engine/scene/PrimitiveVertices.h"
#include "engine/scene/RenderNodeLists.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace tme {
namespace tmrender {

namespace {

bool is_line_mode(std::int32_t mode)
{
    return mode >= Lines && mode <= LineStrip;
}

bool is_area_mode(std::int32_t mode)
{
    return mode >= Triangles && mode <= TriangleFan;
}

// A counted render node made from a primitive description, its index list copied; an index list
// that is not there gives an empty primitive.
CPrimitiveRenderNode* primitive_from_description(const CGraphicsPrimitive& description)
{
    CGraphicsPrimitive d = description;
    if ((d.indexKind == Indices16 || d.indexKind == Indices32) && !d.data)
        d.count = 0;
    std::unique_ptr<CPrimitiveRenderNode> node(new CPrimitiveRenderNode(d));
    ++node->refCount;
    return node.release();
}

// Collects the x and y of every vertex of the non-line primitives, in index order.
class PointsEnumerator : public IGraphicsPrimitiveEnumerator
{
public:
    PointsEnumerator(std::vector<tmmath::vector2r>& into, const SVertexStream* s) : points(into), vertexStream(s) {}

    bool addPrimitive(const CGraphicsPrimitive* primitive) override
    {
        if (is_line_mode(primitive->mode))
            return true;
        const PrimitiveVertices vertices(vertexStream, *primitive);
        tmmath::vector3r v;
        for (std::uint32_t i = 0; i < vertices.size(); ++i)
            if (vertices.at(i, v))
                points.push_back({v.x, v.y});
        return true;
    }

    std::vector<tmmath::vector2r>& points;
    const SVertexStream* vertexStream;
};

// Collects the vertex numbers the primitives use, in drawing order.
class PointRetriever : public IScenePrimitiveEnumerator
{
public:
    explicit PointRetriever(SVertexStream* s) : stream(s) {}

    bool addPrimitive(const CGraphicsPrimitive* primitive) override
    {
        const PrimitiveVertices vertices(stream, *primitive);
        for (std::uint32_t i = 0; i < vertices.size(); ++i)
            indices.push_back(vertices.indexAt(i));
        return true;
    }
    SVertexStream* vertexStream() override { return stream; }
    void setVertexStream(SVertexStream*) override {}

    SVertexStream* stream;
    std::vector<std::uint32_t> indices;
};

} // namespace

CPrimitiveSetSceneNode::SDataCopy::~SDataCopy()
{
    if (vertexRenderNode) {
        release_render_node(vertexRenderNode);
        vertexRenderNode = nullptr;
        if (owner && owner->bufferCallback)
            owner->bufferCallback->addBufferUser(owner);
    }
    releasePrimitives();
}

void CPrimitiveSetSceneNode::SDataCopy::setVertexRenderNode(CVertexRenderNode* node)
{
    if (node)
        ++node->refCount;
    release_render_node(vertexRenderNode);
    vertexRenderNode = node;
}

void CPrimitiveSetSceneNode::SDataCopy::releasePrimitives()
{
    for (CPrimitiveRenderNode* node : primitives)
        release_render_node(node);
    primitives.clear();
}

CPrimitiveSetSceneNode::~CPrimitiveSetSceneNode()
{
    vertexStream.reset();
    releaseOwnPrimitives();
    dropCopy();
    for (const auto& shared : sharedCopies_)
        if (const auto copy = shared.lock())
            copy->owner = nullptr; // an animator keeps the copy beyond this node
    if (bufferCallback)
        bufferCallback->bufferUserGone(this);
}

void CPrimitiveSetSceneNode::dropCopy()
{
    if (morphCopy && !morphCopy.unique()) {
        sharedCopies_.erase(std::remove_if(sharedCopies_.begin(), sharedCopies_.end(),
                                           [](const boost::weak_ptr<SDataCopy>& w) { return w.expired(); }),
                            sharedCopies_.end());
        sharedCopies_.push_back(morphCopy);
    }
    morphCopy.reset();
}

void CPrimitiveSetSceneNode::releaseOwnPrimitives()
{
    for (CPrimitiveRenderNode* node : primitives)
        release_render_node(node);
    primitives.clear();
}

void CPrimitiveSetSceneNode::bufferCallbackGone(ISharedBufferCallback* callback)
{
    if (bufferCallback == callback)
        bufferCallback = nullptr;
}

void CPrimitiveSetSceneNode::setPrimitives(SVertexStream* stream, ISharedBufferCallback* callback)
{
    endAnimation();
    if (bufferCallback) {
        bufferCallback->removeBufferUser(this);
        if (bufferCallback != callback)
            bufferCallback->bufferUserGone(this);
    }
    vertexStream.reset();
    releaseOwnPrimitives();
    bufferCallback = callback;
    vertexStream.reset(stream);
    firstVertex = 0x7fffffff;
    endVertex = 0;
    if (callback)
        callback->addBufferUser(this);
}

void CPrimitiveSetSceneNode::appendPrimitive(CPrimitiveRenderNode* node)
{
    // `node` carries its count already
    if (node->indexKind == NoIndices) {
        firstVertex = std::min(firstVertex, std::uint32_t(node->data));
        endVertex = std::max(endVertex, std::uint32_t(node->data + node->count));
    } else if (node->indexKind == Indices16 && node->count > 0) {
        const std::uint16_t* begin = node->indices16();
        const auto range = std::minmax_element(begin, begin + node->count);
        firstVertex = std::min(firstVertex, std::uint32_t(*range.first));
        endVertex = std::max(endVertex, std::uint32_t(*range.second) + 1);
    }
    try {
        primitives.push_back(node);
    } catch (...) {
        release_render_node(node);
        throw;
    }
}

void CPrimitiveSetSceneNode::addPrimitive(const CGraphicsPrimitive& description)
{
    appendPrimitive(primitive_from_description(description));
}

void CPrimitiveSetSceneNode::addPrimitive(std::int32_t mode, std::uint32_t first, std::uint32_t count,
                                          std::uint32_t flags)
{
    std::unique_ptr<CPrimitiveRenderNode> node(new CPrimitiveRenderNode(PrimitiveType(mode), first, count));
    node->flags = flags;
    ++node->refCount;
    appendPrimitive(node.release());
}

void CPrimitiveSetSceneNode::addIndexedPrimitive(std::int32_t mode, const std::uint16_t* indices,
                                                 std::uint32_t count, std::uint32_t flags, bool copy)
{
    std::unique_ptr<CPrimitiveRenderNode> node(new CPrimitiveRenderNode(mode, indices, indices ? count : 0, copy));
    node->flags = flags;
    ++node->refCount;
    appendPrimitive(node.release());
}

const std::vector<CPrimitiveRenderNode*>& CPrimitiveSetSceneNode::effectivePrimitives() const
{
    const SDataCopy* copy = activeCopy();
    return copy && copy->useOwnPrimitives ? copy->primitives : primitives;
}

void CPrimitiveSetSceneNode::forEachPrimitive(const std::function<void(const CPrimitiveRenderNode*)>& visit) const
{
    for (const CPrimitiveRenderNode* node : effectivePrimitives())
        visit(node);
}

std::vector<CPrimitiveRenderNode*> CPrimitiveSetSceneNode::selectPrimitives(bool flagged) const
{
    std::vector<CPrimitiveRenderNode*> selected;
    for (CPrimitiveRenderNode* node : effectivePrimitives())
        if (((node->flags & marker_flag) != 0) == flagged)
            selected.push_back(node);
    return selected;
}

void CPrimitiveSetSceneNode::setLineColorIndex(int index)
{
    if (animationMode != 1 && animationMode != 2)
        return;
    for (CPrimitiveRenderNode* node : effectivePrimitives())
        if (is_line_mode(node->mode))
            node->colorIndex = index;
}

void CPrimitiveSetSceneNode::setPrimitivesVisible(bool lines, bool areas)
{
    if (animationMode != 1 && animationMode != 2)
        return;
    for (CPrimitiveRenderNode* node : effectivePrimitives()) {
        const std::int32_t mode = node->mode;
        const bool visible = is_line_mode(mode) ? lines : is_area_mode(mode) ? areas : true;
        if (visible)
            node->flags &= ~hidden_flag;
        else
            node->flags |= hidden_flag;
    }
}

void CPrimitiveSetSceneNode::linkRenderNodes(boost::shared_ptr<ISceneLinker>& linker)
{
    if ((flags & (0x1 | 0x4 | 0x8)) || !linker)
        return;
    if (const SDataCopy* copy = activeCopy())
        if (copy->vertexRenderNode)
            linker->addVertexStream(copy->vertexRenderNode->stream);
    for (CPrimitiveRenderNode* node : effectivePrimitives())
        if (!(node->flags & hidden_flag))
            linker->addPrimitive(node);
}

void CPrimitiveSetSceneNode::releaseRenderResources()
{
    for (CPrimitiveRenderNode* node : primitives)
        node->releaseElementBuffer();
    IGraphicsSceneNode::releaseRenderResources();
}

bool CPrimitiveSetSceneNode::enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator)
{
    if (!enumerator)
        return true;
    for (const CPrimitiveRenderNode* node : effectivePrimitives())
        if (!enumerator->addPrimitive(node))
            return false;
    return true;
}

SVertexStream* CPrimitiveSetSceneNode::getVertexStream()
{
    const SDataCopy* copy = activeCopy();
    return copy && copy->vertexRenderNode ? copy->vertexRenderNode->stream : vertexStream.get();
}

void CPrimitiveSetSceneNode::constructOwnRenderNodes(SRenderTreeContext& context)
{
    if (!overlaps_visible(updateBoundRect(), context.visibleRect))
        return;
    CPrimitiveRenderNodeList* target = context.primitiveList;
    const SDataCopy* copy = activeCopy();
    if (copy && copy->vertexRenderNode && context.vertexList) {
        CVertexRenderNode* own = copy->vertexRenderNode;
        if (!own->stream || own->stream->count == 0)
            return;
        static_cast<CPrimitiveRenderNodeList*>(own)->clear();
        context.vertexList->pushBack(own);
        target = own;
    }
    if (!target)
        return;
    for (CPrimitiveRenderNode* node : effectivePrimitives())
        if (!(node->flags & hidden_flag))
            target->pushBack(node);
}

bool CPrimitiveSetSceneNode::beginAnimation(int mode)
{
    if (mode == 1) {
        animationMode = 1;
        return true;
    }
    if (mode == 2) {
        animationMode = 2;
        boost::shared_ptr<SDataCopy> fresh(new SDataCopy(this));
        dropCopy();
        morphCopy = fresh;
        return true;
    }
    return false;
}

void CPrimitiveSetSceneNode::endAnimation()
{
    dropCopy();
    animationMode = 0;
}

std::uint32_t CPrimitiveSetSceneNode::getVertexRange()
{
    return (firstVertex & 0xffffu) | (((endVertex - firstVertex) & 0xffffu) << 16);
}

bool CPrimitiveSetSceneNode::visitPrimitives(IMorphSourcePrimitiveEnumerator* enumerator)
{
    for (CPrimitiveRenderNode* node : primitives)
        if (!enumerator->visitPrimitive(*node, node->colorIndex))
            return false;
    return true;
}

bool CPrimitiveSetSceneNode::visitMorphPrimitives(IMorphSourcePrimitiveEnumerator* enumerator)
{
    SDataCopy* copy = morphCopy.get();
    if (!copy)
        return true;
    markMorphChanged();
    for (CPrimitiveRenderNode* node : copy->primitives)
        if (!enumerator->visitPrimitive(*node, node->colorIndex))
            return false;
    return true;
}

void CPrimitiveSetSceneNode::setMorphVertexStream(SVertexStream* const& stream)
{
    SDataCopy* copy = morphCopy.get();
    if (!copy)
        return;
    if (copy->vertexRenderNode) {
        copy->vertexRenderNode->setVertexStream(stream);
    } else {
        if (bufferCallback)
            bufferCallback->removeBufferUser(this);
        copy->setVertexRenderNode(new CVertexRenderNode(stream));
    }
    markMorphChanged();
}

SVertexStream* CPrimitiveSetSceneNode::getMorphVertexStream()
{
    const SDataCopy* copy = morphCopy.get();
    return copy && copy->vertexRenderNode ? copy->vertexRenderNode->stream : nullptr;
}

void CPrimitiveSetSceneNode::setMorphVertexRenderNode(CVertexRenderNode* node)
{
    SDataCopy* copy = morphCopy.get();
    if (!copy)
        return;
    if (bufferCallback)
        bufferCallback->removeBufferUser(this);
    copy->setVertexRenderNode(node);
    markMorphChanged();
}

void CPrimitiveSetSceneNode::setMorphVertexParameter(int parameter)
{
    SDataCopy* copy = morphCopy.get();
    if (copy && copy->vertexRenderNode)
        copy->vertexRenderNode->renderMode = parameter;
}

void CPrimitiveSetSceneNode::morphDataChanged(const void*)
{
    SDataCopy* copy = morphCopy.get();
    if (!copy)
        return;
    if (copy->vertexRenderNode)
        copy->vertexRenderNode->uploadVertices();
    markDataChangedUpwards();
}

void CPrimitiveSetSceneNode::invalidateMorphBounds()
{
    invalidateBoundRectsUpwards(this);
}

void CPrimitiveSetSceneNode::setMorphPrimitives(IMorphPrimitiveProvider* provider)
{
    SDataCopy* copy = morphCopy.get();
    if (!copy)
        return;
    if (copy->vertexRenderNode)
        static_cast<CPrimitiveRenderNodeList*>(copy->vertexRenderNode)->clear();
    copy->releasePrimitives();
    copy->useOwnPrimitives = true;
    std::uint32_t hint = 0;
    if (provider->sizeHint(hint, 1, 0))
        copy->primitives.reserve(hint);
    CPrimitiveRenderNode* node = nullptr;
    while (provider->nextPrimitive(node)) {
        if (!node)
            continue;
        ++node->refCount;
        copy->primitives.push_back(node);
        if (copy->vertexRenderNode)
            copy->vertexRenderNode->pushBack(node);
        node = nullptr;
    }
    markMorphChanged();
}

void CPrimitiveSetWithHeightSceneNode::getBoundBox(float box[6])
{
    CPrimitiveSetSceneNode::getBoundBox(box);
    box[5] = height;
}

bool CPrimitiveSetWithHeightSceneNode::computeFootprint()
{
    if (!footprint.empty())
        return true;
    PointsEnumerator points(footprint, vertexStream.get());
    for (const CPrimitiveRenderNode* node : primitives)
        if (!points.addPrimitive(node))
            return false;
    return true;
}

std::vector<float> CDirectionalPrimitiveSetSceneNode::getMorphParameters()
{
    const auto* object = dynamic_cast<const CScaleTransformSceneNode*>(directionSource);
    const std::uint32_t flag = object && object->hasDirection() ? 1 : 0;
    float bits = 0.0f;
    std::memcpy(&bits, &flag, sizeof bits);
    return {bits};
}

bool CDirectionalPrimitiveSetSceneNode::identifySelf(IIdentifyProcessor& processor)
{
    PointRetriever retriever(nearestVertexStream());
    enumerateOwnPrimitives(&retriever);
    tmmath::vector3r v;
    for (std::uint32_t index : retriever.indices)
        if (PrimitiveVertices::read(retriever.stream, index, v) &&
            identifyPoint(processor, getObjectId(), getObjectSubId(), getObjectType(), {v.x, v.y, 1.0f}))
            return true;
    return false;
}

} // namespace tmrender
} // namespace tme
