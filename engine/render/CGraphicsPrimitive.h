#pragma once

#include <cstdint>

namespace tme {
namespace tmrender {

// GL's primitive numbering plus two quad types. Values outside 1-8 are drawn like Points.
enum PrimitiveType : std::int32_t {
    Points = 0,
    Lines = 1,
    LineLoop = 2,
    LineStrip = 3,
    Triangles = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
    Quads = 7,
    QuadStrip = 8,
};

// How a range names its vertices; any other value names none.
enum IndexKind : std::int32_t {
    NoIndices = 0,
    Indices32 = 1,
    Indices16 = 2,
};

// One range of a vertex stream: `count` vertices from `data` (NoIndices), or `count`
// vertex numbers at the address `data`. Whoever owns the index list frees it.
class CGraphicsPrimitive
{
public:
    enum Flags : std::uint32_t {
        // A marker the map data sets on some ranges.
        MapMarker = 1u << 0,
        // Hidden: primitive sets neither link the range nor hand it to render lists.
        HiddenPrimitive = 1u << 1,
        // The range is drawn with its parent's line attributes.
        PolygonalLine = 1u << 2,
    };

    const std::uint32_t* indices32() const { return reinterpret_cast<const std::uint32_t*>(data); }
    const std::uint16_t* indices16() const { return reinterpret_cast<const std::uint16_t*>(data); }
    bool polygonalLine() const { return (flags & PolygonalLine) != 0; }

    // Calls visit(vertex number) for every vertex of the range in order; an unknown index kind
    // names none.
    template <typename Visit>
    void forEachVertex(Visit&& visit) const
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (indexKind == NoIndices)
                visit(std::uint32_t(data + i));
            else if (indexKind == Indices32)
                visit(indices32()[i]);
            else if (indexKind == Indices16)
                visit(std::uint32_t(indices16()[i]));
            else
                return;
        }
    }

    std::int32_t indexKind = NoIndices;
    std::int32_t mode = Points;
    std::uintptr_t data = 0;
    std::uint32_t count = 0;
    std::uint32_t flags = 0;
};

} // namespace tmrender
} // namespace tme
