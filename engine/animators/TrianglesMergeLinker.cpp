#include "engine/animators/TrianglesMergeLinker.h"

#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/RenderNodeLists.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tme {

using namespace tmrender;

namespace {

constexpr std::uint32_t short_index_limit = 65536;

bool boxMeets(const float box[4], const float rect[4])
{
    return box[2] >= rect[0] && box[3] >= rect[1] && box[0] <= rect[2] && box[1] <= rect[3];
}

// Appends the primitive's vertex numbers in list form (triangles or segments); pieces naming a
// vertex at or beyond `limit` are dropped.
void appendListIndices(const CGraphicsPrimitive& p, std::uint32_t limit, std::vector<std::uint32_t>& out)
{
    std::vector<std::uint32_t> v;
    v.reserve(p.count);
    p.forEachVertex([&v](std::uint32_t i) { v.push_back(i); });
    const std::size_t n = v.size();
    const auto put = [&](std::initializer_list<std::uint32_t> piece) {
        for (std::uint32_t i : piece)
            if (i >= limit)
                return;
        out.insert(out.end(), piece.begin(), piece.end());
    };
    switch (p.mode) {
    case Triangles:
        for (std::size_t k = 0; k + 2 < n; k += 3)
            put({v[k], v[k + 1], v[k + 2]});
        break;
    case TriangleStrip:
        for (std::size_t k = 0; k + 2 < n; ++k)
            put(k % 2 == 0 ? std::initializer_list<std::uint32_t>{v[k], v[k + 1], v[k + 2]}
                           : std::initializer_list<std::uint32_t>{v[k + 1], v[k], v[k + 2]});
        break;
    case TriangleFan:
        for (std::size_t k = 1; k + 1 < n; ++k)
            put({v[0], v[k], v[k + 1]});
        break;
    case Lines:
        for (std::size_t k = 0; k + 1 < n; k += 2)
            put({v[k], v[k + 1]});
        break;
    case LineStrip:
    case LineLoop:
        for (std::size_t k = 0; k + 1 < n; ++k)
            put({v[k], v[k + 1]});
        if (p.mode == LineLoop && n >= 1)
            put({v[n - 1], v[0]});
        break;
    default:
        break;
    }
}

CPrimitiveRenderNode* mergedNode(std::int32_t mode, const std::vector<std::uint32_t>& indices, std::uint32_t vertexCount,
                                 std::int32_t colorIndex)
{
    CPrimitiveRenderNode* node;
    if (vertexCount <= short_index_limit) {
        auto* shorts = new std::uint16_t[indices.size()];
        for (std::size_t i = 0; i < indices.size(); ++i)
            shorts[i] = std::uint16_t(indices[i]);
        node = new CPrimitiveRenderNode(mode, shorts, std::uint32_t(indices.size()), false);
    } else {
        node = new CPrimitiveRenderNode(mode, indices.data(), std::uint32_t(indices.size()), true);
    }
    node->colorIndex = colorIndex;
    ++node->refCount;
    return node;
}

} // namespace

struct TrianglesMergeLinker::Data
{
    ~Data() { clear(); }
    void clear()
    {
        for (Group& g : groups) {
            for (CPrimitiveRenderNode* p : g.primitives)
                release_render_node(p);
            release_render_node(g.node);
        }
        groups.clear();
        pending = false;
        triangles.clear();
        lines.clear();
    }

    std::vector<Group> groups;
    bool pending = false; // the last group still collects primitives
    std::map<std::int32_t, std::vector<std::uint32_t>> triangles; // by colour index
    std::map<std::int32_t, std::vector<std::uint32_t>> lines;
};

TrianglesMergeLinker::TrianglesMergeLinker() : data_(boost::make_shared<Data>()) {}

TrianglesMergeLinker::~TrianglesMergeLinker() = default;

const std::vector<TrianglesMergeLinker::Group>& TrianglesMergeLinker::groups() const
{
    return data_->groups;
}

void TrianglesMergeLinker::mergePending()
{
    Data& d = *data_;
    if (!d.pending)
        return;
    d.pending = false;
    Group& group = d.groups.back();
    const std::uint32_t vertices = group.node->stream ? group.node->stream->count : 0;
    for (const auto& kind : {std::make_pair(Triangles, &d.triangles), std::make_pair(Lines, &d.lines)}) {
        for (const auto& entry : *kind.second)
            if (!entry.second.empty())
                group.primitives.push_back(mergedNode(kind.first, entry.second, vertices, entry.first));
        kind.second->clear();
    }
}

void TrianglesMergeLinker::addVertexStream(SVertexStream* stream)
{
    mergePending();
    Group group;
    group.node = new CVertexRenderNode(stream);
    ++group.node->refCount;
    const float max = tmmath::hardfloat::real32_t::Max;
    group.box[0] = group.box[1] = max;
    group.box[2] = group.box[3] = -max;
    if (stream && stream->data)
        for (std::uint32_t i = 0; i < stream->count; ++i) {
            float xy[2];
            std::memcpy(xy, stream->data + std::size_t(i) * stream->stride, sizeof xy);
            group.box[0] = std::min(group.box[0], xy[0]);
            group.box[1] = std::min(group.box[1], xy[1]);
            group.box[2] = std::max(group.box[2], xy[0]);
            group.box[3] = std::max(group.box[3], xy[1]);
        }
    data_->groups.push_back(group);
    data_->pending = true;
}

void TrianglesMergeLinker::addPrimitive(CPrimitiveRenderNode* primitive)
{
    Data& d = *data_;
    std::map<std::int32_t, std::vector<std::uint32_t>>* kind = nullptr;
    if (primitive->mode >= Triangles && primitive->mode <= TriangleFan)
        kind = &d.triangles;
    else if (primitive->mode >= Lines && primitive->mode <= LineStrip)
        kind = &d.lines;
    else
        throw std::runtime_error("Not implemented");
    if (!d.pending || primitive->colorIndex < 0)
        return; // no group to draw it with, or no colour to draw it in
    const SVertexStream* stream = d.groups.back().node->stream;
    appendListIndices(*primitive, stream ? stream->count : 0, (*kind)[primitive->colorIndex]);
}

void TrianglesMergeLinker::buildRenderNodes(SRenderTreeContext& context)
{
    mergePending();
    if (!context.vertexList)
        return;
    for (Group& g : data_->groups) {
        if (!boxMeets(g.box, context.visibleRect))
            continue;
        context.vertexList->pushBack(g.node);
        for (CPrimitiveRenderNode* p : g.primitives)
            g.node->pushBack(p);
    }
}

void TrianglesMergeLinker::reset()
{
    data_->clear();
}

bool TrianglesMergeLinker::hasContent() const
{
    return !data_->groups.empty();
}

bool TrianglesMergeLinker::isVisible(const float rect[4]) const
{
    for (const Group& g : data_->groups)
        if (boxMeets(g.box, rect))
            return true;
    return false;
}

} // namespace tme
