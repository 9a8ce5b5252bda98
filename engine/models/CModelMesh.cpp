#include "engine/models/CModelMesh.h"

#include "engine/models/CModelPrimitive.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {

namespace {

float Cross(const tmmath::vector2r& a, const tmmath::vector2r& b, const tmmath::vector2r& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool SamePoint(const tmmath::vector2r& a, const tmmath::vector2r& b)
{
    return a.x == b.x && a.y == b.y;
}

// Appends `point` to a monotone chain, dropping middle points that do not turn the chain's way
// (`sign` 1 for the upper chain, −1 for the lower one).
void PushOnChain(std::vector<tmmath::vector2r>& chain, const tmmath::vector2r& point, float sign)
{
    chain.push_back(point);
    while (chain.size() >= 3) {
        const std::size_t n = chain.size();
        if (sign * Cross(chain[n - 3], chain[n - 2], chain[n - 1]) < 0.0f)
            break;
        chain.erase(chain.end() - 2);
    }
}

// Walks the vertices a range draws from `stream`: x, y, and z (0 for two-component vertices).
template <typename Visit>
void ForEachPosition(const CGraphicsPrimitive& range, const SVertexStream* stream, Visit&& visit)
{
    if (!stream || !stream->data)
        return;
    range.forEachVertex([&](std::uint32_t index) {
        if (index >= stream->count)
            return;
        const std::uint8_t* vertex = stream->data + std::size_t(index) * stream->stride;
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        std::memcpy(xyz, vertex, (stream->format & VertexHasZ) ? 12 : 8);
        visit(xyz[0], xyz[1], xyz[2]);
    });
}

} // namespace

CModelMesh::CModelMesh(const char* name, std::uint32_t primitiveCount)
    : name(name ? name : "")
{
    if (primitiveCount > 0)
        primitives.reserve(primitiveCount);
}

CModelMesh::~CModelMesh() = default;

void CModelMesh::addPrimitive(CModelPrimitive* primitive)
{
    if (primitive)
        primitives.emplace_back(primitive);
}

void CModelMesh::computeOutline()
{
    const float largest = tmmath::hardfloat::real32_t::Max;
    topZ = 0.0f;
    bottomZ = largest;
    // Each x once (0 and −0 alike), with its lowest and highest y.
    struct Column
    {
        float x, lowest, highest;
    };
    std::unordered_map<std::uint32_t, Column> byX;
    const auto collect = [&](float x, float y, float z) {
        topZ = std::max(topZ, z);
        bottomZ = std::min(bottomZ, z);
        if (std::isnan(x) || std::isnan(y)) // a point that is not a number has no place to sort into
            return;
        const float key = x + 0.0f;
        std::uint32_t bits;
        std::memcpy(&bits, &key, sizeof bits);
        const auto found = byX.emplace(bits, Column{key, y, y});
        if (!found.second) {
            found.first->second.lowest = std::min(found.first->second.lowest, y);
            found.first->second.highest = std::max(found.first->second.highest, y);
        }
    };
    for (const auto& primitive : primitives) {
        if (primitive->geometry)
            ForEachPosition(primitive->geometry->triangles, primitive->geometry->positions.get(), collect);
        else
            ForEachPosition(primitive->indices, vertexStream_.get(), collect);
    }
    std::vector<Column> columns;
    columns.reserve(byX.size());
    for (const auto& entry : byX)
        columns.push_back(entry.second);
    std::sort(columns.begin(), columns.end(), [](const Column& a, const Column& b) { return a.x < b.x; });

    outline.clear();
    if (!columns.empty()) {
        std::vector<tmmath::vector2r> upper;
        std::vector<tmmath::vector2r> lower;
        for (const Column& column : columns) {
            PushOnChain(upper, tmmath::vector2r{column.x, column.highest}, 1.0f);
            PushOnChain(lower, tmmath::vector2r{column.x, column.lowest}, -1.0f);
        }
        if (SamePoint(upper.front(), lower.front()))
            lower.erase(lower.begin());
        if (!lower.empty() && SamePoint(upper.back(), lower.back()))
            lower.pop_back();
        outline.reserve(lower.size() + upper.size());
        outline.insert(outline.end(), lower.begin(), lower.end());
        outline.insert(outline.end(), upper.rbegin(), upper.rend());
    }

    bounds[0] = bounds[1] = largest;
    bounds[2] = bounds[3] = -largest;
    for (const tmmath::vector2r& point : outline) {
        bounds[0] = std::min(bounds[0], point.x);
        bounds[1] = std::min(bounds[1], point.y);
        bounds[2] = std::max(bounds[2], point.x);
        bounds[3] = std::max(bounds[3], point.y);
    }
}

} // namespace tmrender
} // namespace tme
