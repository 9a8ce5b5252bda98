#include "engine/construction/RenderingOrder.h"

#include "engine/models/CameraProjection.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/ISceneViewPort.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace RenderingOrder {

DependenceGraph::VertexRecord& DependenceGraph::addVertex(std::uint32_t item, std::uint32_t inDegree)
{
    VertexRecord record;
    record.item = item;
    record.inDegree = inDegree;
    if (!vertices.empty())
        record.firstEdge = vertices.back().firstEdge + vertices.back().outDegree;
    vertices.push_back(record);
    return vertices.back();
}

std::vector<std::uint32_t> DependenceGraph::sortVertices()
{
    const std::uint32_t count = std::uint32_t(vertices.size());
    // The order doubles as the queue of Kahn's walk: vertices are appended when they become
    // ready and visited from `head` on.
    std::vector<std::uint32_t> order;
    order.reserve(count);
    std::vector<std::uint8_t> queued(count, 0);
    const auto enqueue = [&](std::uint32_t v) {
        queued[v] = 1;
        order.push_back(v);
    };
    for (std::uint32_t v = 0; v < count; ++v)
        if (vertices[v].inDegree == 0)
            enqueue(v);
    std::size_t head = 0;
    while (order.size() < count || head < order.size()) {
        for (; head < order.size(); ++head) {
            const VertexRecord& record = vertices[order[head]];
            for (std::uint32_t e = 0; e < record.outDegree; ++e) {
                const std::uint32_t target = edges[record.firstEdge + e];
                VertexRecord& next = vertices[target];
                if (next.inDegree != 0 && --next.inDegree == 0)
                    enqueue(target);
            }
        }
        if (order.size() >= count)
            break;
        // A cycle: the waiting vertex that most wants to be early goes first.
        std::int64_t best = 0;
        std::uint32_t chosen = count;
        for (std::uint32_t v = 0; v < count; ++v) {
            if (queued[v] || vertices[v].inDegree == 0)
                continue;
            const std::int64_t score = std::int64_t(vertices[v].outDegree) - std::int64_t(vertices[v].inDegree);
            if (chosen == count || score > best) {
                best = score;
                chosen = v;
            }
        }
        if (chosen == count)
            break;
        vertices[chosen].inDegree = 0;
        enqueue(chosen);
    }
    if (lastVertex && *lastVertex < count) {
        order.erase(std::remove(order.begin(), order.end(), *lastVertex), order.end());
        order.push_back(*lastVertex);
    }
    return order;
}

} // namespace RenderingOrder

namespace {

using RenderingOrder::DependenceGraph;

struct GridSize
{
    std::uint32_t columns, rows;
};

GridSize gridFor(std::size_t n)
{
    if (n < 501)
        return {1, 1};
    if (n < 2001)
        return {8, 4};
    if (n < 8001)
        return {16, 8};
    if (n < 32001)
        return {32, 16};
    return {64, 32};
}

// The first cell whose end lies past `low`, and the first from there whose end lies past `high`.
void cellRange(float low, float high, const std::vector<float>& ends, std::uint32_t& first, std::uint32_t& last)
{
    const std::uint32_t n = std::uint32_t(ends.size());
    first = n - 1;
    for (std::uint32_t c = 0; c + 1 < n; ++c)
        if (low < ends[c]) {
            first = c;
            break;
        }
    last = n - 1;
    for (std::uint32_t c = first; c + 1 < n; ++c)
        if (high < ends[c]) {
            last = c;
            break;
        }
}

bool overlapsStrictly(const tmmath::rect2r& a, const tmmath::rect2r& b)
{
    return a.minX < b.maxX && a.maxX > b.minX && a.minY < b.maxY && a.maxY > b.minY;
}

// The local graph of one grid cell's items (ascending), compared pair by pair.
DependenceGraph cellGraph(const std::vector<std::uint32_t>& group, const std::vector<Silhouette>& silhouettes,
                          const std::vector<tmmath::rect2r>& rects, const CameraProjection& projection)
{
    const std::size_t b = group.size();
    std::vector<std::uint8_t> relation(b * b, 0);
    DependenceGraph graph;
    for (std::size_t i = 0; i < b; ++i) {
        DependenceGraph::VertexRecord& vertex = graph.addVertex(group[i], 0);
        for (std::size_t j = 0; j < i; ++j) {
            if (relation[j * b + i] == 1) {
                ++vertex.inDegree;
            } else if (relation[j * b + i] == 2) {
                ++vertex.outDegree;
                graph.addEdge(group[j]);
            }
        }
        for (std::size_t k = i + 1; k < b; ++k) {
            if (!overlapsStrictly(rects[group[i]], rects[group[k]]))
                continue;
            const int depth = projection.compareSilhouettes(silhouettes[group[i]], silhouettes[group[k]]);
            if (depth < 0) {
                ++vertex.outDegree;
                graph.addEdge(group[k]);
                relation[i * b + k] = 1;
            } else if (depth > 0) {
                ++vertex.inDegree;
                relation[i * b + k] = 2;
            }
        }
    }
    return graph;
}

} // namespace

boost::shared_ptr<DependenceGraph> buildDependenceGraph(const std::vector<DependenceItem>& items,
                                                        const CameraProjection& projection)
{
    const std::size_t n = items.size();
    boost::shared_ptr<DependenceGraph> result(new DependenceGraph);
    std::vector<Silhouette> silhouettes(n);
    std::vector<tmmath::rect2r> rects(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Prism prism{items[i].outline, items[i].height};
        silhouettes[i] = projection.silhouette(prism);
        if (silhouettes[i].degenerate)
            result->lastVertex = std::uint32_t(i);
        rects[i] = projection.projectedBounds(prism);
    }
    if (n == 0)
        return result;
    tmmath::rect2r total = rects[0];
    for (const tmmath::rect2r& rect : rects)
        CameraProjection::uniteRects(rect, total);

    const GridSize grid = gridFor(n);
    std::vector<float> xEnds(grid.columns), yEnds(grid.rows);
    const float w = (total.maxX - total.minX) / float(grid.columns), h = (total.maxY - total.minY) / float(grid.rows);
    for (std::uint32_t c = 0; c < grid.columns; ++c)
        xEnds[c] = c + 1 == grid.columns ? total.maxX : total.minX + float(c + 1) * w;
    for (std::uint32_t r = 0; r < grid.rows; ++r)
        yEnds[r] = r + 1 == grid.rows ? total.maxY : total.minY + float(r + 1) * h;
    std::vector<std::vector<std::uint32_t>> cells(std::size_t(grid.columns) * grid.rows);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t c0, c1, r0, r1;
        cellRange(rects[i].minX, rects[i].maxX, xEnds, c0, c1);
        cellRange(rects[i].minY, rects[i].maxY, yEnds, r0, r1);
        for (std::uint32_t r = r0; r <= r1; ++r)
            for (std::uint32_t c = c0; c <= c1; ++c)
                cells[std::size_t(r) * grid.columns + c].push_back(i);
    }

    std::vector<DependenceGraph> locals;
    for (const std::vector<std::uint32_t>& cell : cells)
        if (cell.size() >= 2)
            locals.push_back(cellGraph(cell, silhouettes, rects, projection));

    // Merged: the degrees summed per item, each item's edges written from the end of its range.
    std::vector<std::uint32_t> inDegrees(n, 0), outDegrees(n, 0);
    for (const DependenceGraph& local : locals)
        for (const DependenceGraph::VertexRecord& v : local.vertices) {
            inDegrees[v.item] += v.inDegree;
            outDegrees[v.item] += v.outDegree;
        }
    for (std::uint32_t i = 0; i < n; ++i) {
        DependenceGraph::VertexRecord& vertex = result->addVertex(i, inDegrees[i]);
        vertex.outDegree = outDegrees[i];
    }
    result->edges.resize(result->vertices.empty() ? 0 : result->vertices.back().firstEdge + outDegrees[n - 1]);
    std::vector<std::uint32_t> filled(n, 0);
    for (const DependenceGraph& local : locals)
        for (const DependenceGraph::VertexRecord& v : local.vertices)
            for (std::uint32_t e = 0; e < v.outDegree; ++e) {
                const DependenceGraph::VertexRecord& target = result->vertices[v.item];
                result->edges[target.firstEdge + target.outDegree - 1 - filled[v.item]++] =
                    local.edges[v.firstEdge + e];
            }
    return result;
}

void orderByDepth(const ISceneViewPort& viewport, const std::vector<ISceneNode*>& nodes, std::vector<ISceneNode*>& out)
{
    std::vector<ISceneNode*> placed;
    std::vector<DependenceItem> items;
    for (ISceneNode* node : nodes) {
        if (!node)
            continue;
        IProjectBoundRectSceneNode* footprint = ISceneNode::passesFor(node->typeCode(),
                                                                      CPrimitiveSetWithHeightSceneNode::type_code)
                                                    ? dynamic_cast<IProjectBoundRectSceneNode*>(node)
                                                    : nullptr;
        if (!footprint) {
            out.push_back(node);
            continue;
        }
        footprint->computeFootprint();
        placed.push_back(node);
        items.push_back(DependenceItem{footprint->getFootprint(), footprint->getHeight()});
    }
    if (placed.size() < 2) {
        out.insert(out.end(), placed.begin(), placed.end());
        return;
    }
    // The camera's right and up axes are the view matrix's first two rows; its viewing direction
    // is the view ray's (this look-at matrix is right-handed: right × up points backwards).
    const tmmath::matrix4r& m = viewport.getViewMatrix();
    const tmmath::vector3r right{m[0], m[4], m[8]}, up{m[1], m[5], m[9]};
    const tmmath::ray3r& ray = viewport.getViewRay();
    const CameraProjection projection(viewport.getProjectionMode(), ray.origin, right, ray.direction, up);
    const std::vector<std::uint32_t> order = buildDependenceGraph(items, projection)->sortVertices();
    out.reserve(out.size() + order.size());
    for (std::uint32_t index : order)
        out.push_back(placed[index]);
}

} // namespace tmrender
} // namespace tme
