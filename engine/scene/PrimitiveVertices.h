#pragma once

#include "engine/data/SharedStream.h"
#include "engine/io/tmMath.h"
#include "engine/render/CGraphicsPrimitive.h"

#include <cstdint>
#include <cstring>

namespace tme {
namespace tmrender {

// The vertices one primitive names, in drawing order, read from a vertex stream: x and y are the
// first two floats of a vertex, z the third for 3-D streams (format bit 0x01) and 0 otherwise.
// A vertex number beyond the stream, a missing stream or an index list that is not there names
// no position, so geometry that does not fit its stream is never read past its end.
class PrimitiveVertices
{
public:
    PrimitiveVertices(const SVertexStream* stream, const CGraphicsPrimitive& primitive)
        : stream_(stream), primitive_(primitive)
    {
        const bool indexed = primitive.indexKind == Indices32 || primitive.indexKind == Indices16;
        const bool known = indexed || primitive.indexKind == NoIndices;
        count_ = known && !(indexed && primitive.data == 0) ? primitive.count : 0;
    }

    std::uint32_t size() const { return count_; }
    std::int32_t mode() const { return primitive_.mode; }

    // The vertex number at position `i` (< size()).
    std::uint32_t indexAt(std::uint32_t i) const
    {
        switch (primitive_.indexKind) {
        case Indices32:
            return primitive_.indices32()[i];
        case Indices16:
            return primitive_.indices16()[i];
        default:
            return std::uint32_t(primitive_.data + i);
        }
    }

    // Whether vertex number `index` lies inside the stream.
    static bool inStream(const SVertexStream* stream, std::uint64_t index)
    {
        return stream && stream->data && index < stream->count;
    }

    // Reads vertex number `index` of `stream`; false (and `out` untouched) when it is not there.
    static bool read(const SVertexStream* stream, std::uint64_t index, tmmath::vector3r& out)
    {
        if (!inStream(stream, index))
            return false;
        const std::uint8_t* at = stream->data + index * stream->stride;
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        std::memcpy(xyz, at, (stream->format & VertexHasZ) ? 12 : 8);
        out = {xyz[0], xyz[1], xyz[2]};
        return true;
    }

    // The position at place `i` of the primitive; false when it names no vertex of the stream.
    bool at(std::uint32_t i, tmmath::vector3r& out) const
    {
        if (i >= count_)
            return false;
        if (primitive_.indexKind == NoIndices)
            return read(stream_, std::uint64_t(primitive_.data) + i, out);
        return read(stream_, indexAt(i), out);
    }

private:
    const SVertexStream* stream_;
    const CGraphicsPrimitive& primitive_;
    std::uint32_t count_ = 0;
};

// Hands the parts of a primitive to `parts` by its mode: points (mode 0 and unknown modes),
// segments (lines, line loop, line strip) and triangles (triangles, strip, fan, quads, quad
// strip). Only whole groups are handed on: a last incomplete group, and a loop or strip too short
// for one segment, give nothing. A part with a vertex missing from the stream is skipped. `parts`
// answers point(A), segment(A, B) and triangle(A, B, C) with false to stop; the result is false
// when it stopped.
template <typename Parts>
bool forEachPrimitivePart(const PrimitiveVertices& v, Parts& parts)
{
    using tmmath::vector3r;
    const std::uint32_t n = v.size();
    vector3r a, b, c;
    auto point = [&](std::uint32_t i) { return !v.at(i, a) || parts.point(a); };
    auto segment = [&](std::uint32_t i, std::uint32_t j) {
        return !(v.at(i, a) && v.at(j, b)) || parts.segment(a, b);
    };
    auto triangle = [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
        return !(v.at(i, a) && v.at(j, b) && v.at(k, c)) || parts.triangle(a, b, c);
    };
    switch (v.mode()) {
    case Lines:
        for (std::uint32_t i = 0; i + 1 < n; i += 2)
            if (!segment(i, i + 1))
                return false;
        return true;
    case LineLoop:
    case LineStrip:
        for (std::uint32_t i = 1; i < n; ++i)
            if (!segment(i - 1, i))
                return false;
        return v.mode() != LineLoop || n < 2 || segment(n - 1, 0);
    case Triangles:
        for (std::uint32_t i = 0; i + 2 < n; i += 3)
            if (!triangle(i, i + 1, i + 2))
                return false;
        return true;
    case TriangleStrip:
        for (std::uint32_t i = 0; i + 2 < n; ++i)
            if (!((i & 1) ? triangle(i + 1, i, i + 2) : triangle(i, i + 1, i + 2)))
                return false;
        return true;
    case TriangleFan:
        for (std::uint32_t i = 2; i < n; ++i)
            if (!triangle(0, i - 1, i))
                return false;
        return true;
    case Quads:
        for (std::uint32_t i = 0; i + 3 < n; i += 4)
            if (!triangle(i, i + 1, i + 2) || !triangle(i + 2, i + 3, i))
                return false;
        return true;
    case QuadStrip:
        for (std::uint32_t k = 0; n >= 4 && k < (n - 2) / 2; ++k)
            if (!triangle(2 * k, 2 * k + 1, 2 * k + 3) || !triangle(2 * k + 3, 2 * k + 2, 2 * k))
                return false;
        return true;
    default:
        for (std::uint32_t i = 0; i < n; ++i)
            if (!point(i))
                return false;
        return true;
    }
}

} // namespace tmrender
} // namespace tme
