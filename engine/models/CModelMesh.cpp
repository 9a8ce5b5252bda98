#include "engine/models/CModelMesh.h"

#include "engine/models/CModelPrimitive.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Visits vertex `index` of `stream` (a valid stream with data): x, y, and z (0 for
// two-component vertices); an index outside the stream is passed over.
template <typename Visit>
void VisitPosition(const SVertexStream& stream, std::uint32_t index, Visit& visit)
{
    if (index >= stream.count)
        return;
    const std::uint8_t* vertex = stream.data + std::size_t(index) * stream.stride;
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    if (stream.format & VertexHasZ)
        std::memcpy(xyz, vertex, 12);
    else
        std::memcpy(xyz, vertex, 8);
    visit(xyz[0], xyz[1], xyz[2]);
}

// Walks the vertices a range draws from `stream`.
template <typename Visit>
void ForEachPosition(const CGraphicsPrimitive& range, const SVertexStream* stream, Visit&& visit)
{
    if (!stream || !stream->data)
        return;
    range.forEachVertex([&](std::uint32_t index) { VisitPosition(*stream, index, visit); });
}

// The lowest and highest y of each x (0 and −0 alike), in a flat table addressed by the x's bits.
class MeshColumns
{
public:
    struct Column
    {
        float x, lowest, highest;
    };

    void add(float x, float y)
    {
        if (2 * (count_ + 1) > slots_.size())
            grow();
        const float key = x + 0.0f;
        std::uint32_t bits;
        std::memcpy(&bits, &key, sizeof bits);
        const std::size_t mask = slots_.size() - 1;
        // The top bits of a multiplicative hash: the low bits of small whole numbers are all 0.
        for (std::size_t i = std::size_t((bits * 0x9E3779B97F4A7C15ull) >> shift_);; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.used) {
                slot = Slot{bits, true, Column{key, y, y}};
                ++count_;
                return;
            }
            if (slot.bits == bits) {
                slot.column.lowest = std::min(slot.column.lowest, y);
                slot.column.highest = std::max(slot.column.highest, y);
                return;
            }
        }
    }

    // The columns by x.
    std::vector<Column> sorted() const
    {
        std::vector<Column> columns;
        columns.reserve(count_);
        for (const Slot& slot : slots_)
            if (slot.used)
                columns.push_back(slot.column);
        std::sort(columns.begin(), columns.end(), [](const Column& a, const Column& b) { return a.x < b.x; });
        return columns;
    }

private:
    struct Slot
    {
        std::uint32_t bits;
        bool used;
        Column column;
    };

    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()), Slot{0, false, Column{0, 0, 0}});
        old.swap(slots_);
        count_ = 0;
        shift_ = 64;
        for (std::size_t size = slots_.size(); size > 1; size /= 2)
            --shift_;
        for (const Slot& slot : old)
            if (slot.used) {
                add(slot.column.x, slot.column.lowest);
                add(slot.column.x, slot.column.highest);
            }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    unsigned shift_ = 64;
};

// The footprint, bounds and heights of a mesh from its points, whatever their order (a zero
// is stored as +0, so the sign of a zero does not depend on which point came first).
class OutlineBuilder
{
public:
    void add(float x, float y, float z)
    {
        z += 0.0f;
        topZ_ = std::max(topZ_, z);
        bottomZ_ = std::min(bottomZ_, z);
        if (std::isnan(x) || std::isnan(y)) // a point that is not a number has no place to sort into
            return;
        byX_.add(x, y + 0.0f);
    }

    void finish(CModelMesh& mesh) const
    {
        mesh.topZ = topZ_;
        mesh.bottomZ = bottomZ_;
        const std::vector<MeshColumns::Column> columns = byX_.sorted();
        std::vector<tmmath::vector2r>& outline = mesh.outline;
        outline.clear();
        if (!columns.empty()) {
            std::vector<tmmath::vector2r> upper;
            std::vector<tmmath::vector2r> lower;
            for (const MeshColumns::Column& column : columns) {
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
        float* bounds = mesh.bounds;
        bounds[0] = bounds[1] = kLargest;
        bounds[2] = bounds[3] = -kLargest;
        for (const tmmath::vector2r& point : outline) {
            bounds[0] = std::min(bounds[0], point.x);
            bounds[1] = std::min(bounds[1], point.y);
            bounds[2] = std::max(bounds[2], point.x);
            bounds[3] = std::max(bounds[3], point.y);
        }
    }

private:
    static constexpr float kLargest = tmmath::hardfloat::real32_t::Max;
    float topZ_ = 0.0f;
    float bottomZ_ = kLargest;
    MeshColumns byX_;
};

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
    OutlineBuilder builder;
    const auto collect = [&builder](float x, float y, float z) { builder.add(x, y, z); };
    for (const auto& primitive : primitives) {
        if (primitive->geometry)
            ForEachPosition(primitive->geometry->triangles, primitive->geometry->positions.get(), collect);
        else
            ForEachPosition(primitive->indices, vertexStream_.get(), collect);
    }
    builder.finish(*this);
}

void CModelMesh::computeOutline(const SVertexStream& vertices, const std::vector<std::uint8_t>& drawn)
{
    OutlineBuilder builder;
    const auto collect = [&builder](float x, float y, float z) { builder.add(x, y, z); };
    if (vertices.data)
        for (std::uint32_t index = 0; index < drawn.size(); ++index)
            if (drawn[index])
                VisitPosition(vertices, index, collect);
    builder.finish(*this);
}

} // namespace tmrender
} // namespace tme
