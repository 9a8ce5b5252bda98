#include "engine/animators/MorphingLinker.h"

#include "engine/animators/LinkerIndices.h"
#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/RenderNodeLists.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

namespace tme {

using namespace tmrender;

namespace {

// Points 0, lines 1, triangles 2; the class's merged mode is 0, 1 or 4.
int primitiveClass(std::int32_t mode)
{
    if (mode == Points)
        return 0;
    if (mode >= Lines && mode <= LineStrip)
        return 1;
    if (mode >= Triangles && mode <= QuadStrip)
        return 2;
    throw std::logic_error("unknown primitive type");
}

constexpr std::int32_t merged_modes[3] = {Points, Lines, Triangles};

} // namespace

struct MorphingLinker::Data
{
    struct Group
    {
        StreamRef<SVertexStream> stream;
        std::vector<CPrimitiveRenderNode*> primitives; // not counted; emptied by the merge
    };

    void dropMerged()
    {
        for (CPrimitiveRenderNode* p : mergedPrimitives)
            release_render_node(p);
        mergedPrimitives.clear();
        release_render_node(mergedNode);
        mergedNode = nullptr;
    }

    std::vector<Group> groups;
    CVertexRenderNode* mergedNode = nullptr;               // counted
    std::vector<CPrimitiveRenderNode*> mergedPrimitives; // counted
};

MorphingLinker::MorphingLinker() : data_(new Data) {}

MorphingLinker::~MorphingLinker()
{
    reset();
}

CVertexRenderNode* MorphingLinker::mergedNode() const
{
    return data_->mergedNode;
}

const std::vector<CPrimitiveRenderNode*>& MorphingLinker::mergedPrimitives() const
{
    return data_->mergedPrimitives;
}

void MorphingLinker::addVertexStream(SVertexStream* stream)
{
    Data::Group group;
    group.stream.reset(stream);
    data_->groups.push_back(group);
}

void MorphingLinker::addPrimitive(CPrimitiveRenderNode* primitive)
{
    if (!data_->groups.empty() && primitive)
        data_->groups.back().primitives.push_back(primitive);
}

void MorphingLinker::copyVertices()
{
    Data& d = *data_;
    SVertexStream* merged = d.mergedNode ? d.mergedNode->stream : nullptr;
    if (!merged || !merged->data)
        return;
    std::uint32_t offset = 0;
    for (const Data::Group& g : d.groups) {
        const SVertexStream* s = g.stream.get();
        const std::uint32_t count = s && s->data ? s->count : 0;
        if (s && s->stride == merged->stride && s->format == merged->format) {
            std::memcpy(merged->data + std::size_t(offset) * merged->stride, s->data, std::size_t(count) * s->stride);
        } else {
            // Another format: each vertex's leading bytes, the rest cleared.
            const std::uint32_t bytes = s ? std::min(s->stride, merged->stride) : 0;
            for (std::uint32_t i = 0; i < count; ++i) {
                std::uint8_t* to = merged->data + std::size_t(offset + i) * merged->stride;
                std::memset(to, 0, merged->stride);
                std::memcpy(to, s->data + std::size_t(i) * s->stride, bytes);
            }
        }
        offset += count;
    }
    d.mergedNode->uploadVertices();
}

void MorphingLinker::merge()
{
    Data& d = *data_;
    for (const Data::Group& g : d.groups)
        for (const CPrimitiveRenderNode* p : g.primitives)
            primitiveClass(p->mode); // throws before anything is replaced
    std::uint64_t total = 0;
    for (const Data::Group& g : d.groups)
        total += g.stream && g.stream->data ? g.stream->count : 0;
    const bool wide = total > 65536;
    StreamRef<SVertexStream> stream(new SVertexStream);
    const SVertexStream* last = d.groups.back().stream.get();
    stream->allocate(std::uint32_t(total), last ? last->format : 0);
    d.dropMerged();
    d.mergedNode = new CVertexRenderNode(stream.get());
    ++d.mergedNode->refCount;

    std::map<std::pair<std::int32_t, int>, std::vector<std::uint32_t>> buckets; // (colour, class)
    std::uint32_t base = 0;
    for (Data::Group& g : d.groups) {
        const std::uint32_t count = g.stream && g.stream->data ? g.stream->count : 0;
        for (const CPrimitiveRenderNode* p : g.primitives)
            appendListIndices(*p, count, base, buckets[{p->colorIndex, primitiveClass(p->mode)}]);
        g.primitives.clear();
        base += count;
    }
    for (const auto& bucket : buckets)
        if (!bucket.second.empty())
            d.mergedPrimitives.push_back(
                newListPrimitive(merged_modes[bucket.first.second], bucket.second, wide, bucket.first.first));
    std::stable_sort(d.mergedPrimitives.begin(), d.mergedPrimitives.end(),
                     [](const CPrimitiveRenderNode* a, const CPrimitiveRenderNode* b) {
                         if (a->colorIndex != b->colorIndex)
                             return a->colorIndex < b->colorIndex;
                         return a->mode > b->mode;
                     });
    copyVertices();
}

void MorphingLinker::buildRenderNodes(SRenderTreeContext& context)
{
    Data& d = *data_;
    if (d.groups.empty())
        return;
    if (!d.mergedNode)
        merge();
    if (!context.vertexList)
        return;
    context.vertexList->pushBack(d.mergedNode);
    for (CPrimitiveRenderNode* p : d.mergedPrimitives)
        d.mergedNode->pushBack(p);
}

void MorphingLinker::refreshData()
{
    copyVertices();
}

void MorphingLinker::reset()
{
    data_->dropMerged();
    data_->groups.clear();
}

bool MorphingLinker::hasContent() const
{
    return !data_->groups.empty();
}

} // namespace tme
