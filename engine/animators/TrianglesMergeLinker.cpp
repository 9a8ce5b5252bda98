#include "engine/animators/TrianglesMergeLinker.h"

#include "engine/animators/LinkerIndices.h"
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
                group.primitives.push_back(
                    newListPrimitive(kind.first, entry.second, vertices > short_index_limit, entry.first));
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
    appendListIndices(*primitive, stream ? stream->count : 0, 0, (*kind)[primitive->colorIndex]);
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
