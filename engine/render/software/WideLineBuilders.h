#pragma once

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/software/CBRVertexShader.h"
#include "engine/render/software/PrimitiveAssembly.h"
#include "engine/render/software/SBRVertex.h"
#include "engine/render/software/WideLine.h"

#include <cmath>
#include <cstdint>

namespace tme {
namespace tmrender {
namespace raster {

// What the three wide-line builders share. They work on clip coordinates before the division
// by w: an offset along a unit vector m is (w · halfWidthX · m.x, w · halfWidthY · m.y), with
// w the record's clipW (Homogeneous) or 1. A builder writes only the clip coordinates of the
// records it makes; the render entry projects them.
template <bool Homogeneous>
class WideLineGeometry
{
public:
    using Direction = SBRLineExpander::Direction;

    // The unit direction from a to b; (0, 0) for a segment of no length.
    static Direction direction(const SBRVertex& a, const SBRVertex& b)
    {
        Direction u{b.clipX - a.clipX, b.clipY - a.clipY};
        return unit(u);
    }

    // The normal of a segment of direction u.
    static Direction normal(Direction u) { return {u.y, -u.x}; }

    // The unit bisector across the joint of the directions u and v; (0, 0) where they cancel.
    static Direction join(Direction u, Direction v) { return unit({u.y + v.y, -(u.x + v.x)}); }

    // p offset by `side` (+1 or -1) along m.
    static SBRVertex offset(const SBRVertex& p, Direction m, float side, const SBRLineExpander& expander)
    {
        const float w = Homogeneous ? p.clipW : 1.0f;
        SBRVertex v{};
        v.clipX = p.clipX + side * (w * expander.halfWidthX * m.x);
        v.clipY = p.clipY + side * (w * expander.halfWidthY * m.y);
        v.clipZ = p.clipZ;
        v.clipW = w;
        return v;
    }

    // The pair of records across p along m at `at`.
    static void pair(SBRVertex* at, const SBRVertex& p, Direction m, const SBRLineExpander& expander)
    {
        at[0] = offset(p, m, 1.0f, expander);
        at[1] = offset(p, m, -1.0f, expander);
    }

    // Whether `records` more fit the output.
    static bool fits(const SBRLineExpander& expander, std::uint32_t records)
    {
        return expander.output && std::uint64_t(expander.emitted) + records <= expander.capacity;
    }

private:
    static Direction unit(Direction d)
    {
        if (d.x == 0.0f && d.y == 0.0f)
            return d;
        const float r = 1.0f / std::sqrt(d.x * d.x + d.y * d.y);
        return {d.x * r, d.y * r};
    }
};

// The steps every builder shares with the rasterizer members: points and triangles make
// nothing, and a primitive is walked by the common assembly.
template <typename Builder>
class WideLineSteps
{
public:
    static void assemblePrimitives(const CGraphicsPrimitive& primitive, SBRLineExpander& expander)
    {
        PrimitiveAssembly<Builder, SBRLineExpander>::assemble(primitive, expander);
    }
    static void rasterizeTriangle(SBRLineExpander&, std::uint32_t, std::uint32_t, std::uint32_t) {}
    static void rasterizePoint(SBRLineExpander&, std::uint32_t) {}

protected:
    static const SBRVertex& record(const SBRLineExpander& expander, std::uint32_t i)
    {
        return expander.source->vertices[i];
    }
};

} // namespace raster

// Separate segments: each segment a→b gives the quad a + n, a − n, b − n, b + n (n its normal),
// in order around its outline.
template <bool Homogeneous>
class CBRWideSegmentBuilder : public raster::WideLineSteps<CBRWideSegmentBuilder<Homogeneous>>
{
public:
    using Geometry = raster::WideLineGeometry<Homogeneous>;

    static void rasterizeLine(SBRLineExpander& expander, std::uint32_t i0, std::uint32_t i1)
    {
        if (!Geometry::fits(expander, 4))
            return;
        const SBRVertex& a = CBRWideSegmentBuilder::record(expander, i0);
        const SBRVertex& b = CBRWideSegmentBuilder::record(expander, i1);
        const auto n = Geometry::normal(Geometry::direction(a, b));
        SBRVertex* out = expander.output + expander.emitted;
        Geometry::pair(out, a, n, expander);
        out[2] = Geometry::offset(b, n, -1.0f, expander);
        out[3] = Geometry::offset(b, n, 1.0f, expander);
        expander.emitted += 4;
    }
};

// A joined polyline: a pair across every point, along the bisector of the segments that meet
// there, so a joint is never lengthened. Open (a strip): the ends take the segment's normal.
// Closed (a loop): the first point's pair (records 0 and 1) is made last, from the joint of the
// closing segment and the first one, and repeated at the end so the band and both sides close.
// Relies on receiving the segments in order, the last (the closing one) at `lastSegment`.
template <bool Homogeneous, bool Closed>
class CBRWideJoinedBuilder : public raster::WideLineSteps<CBRWideJoinedBuilder<Homogeneous, Closed>>
{
public:
    using Geometry = raster::WideLineGeometry<Homogeneous>;

    static void rasterizeLine(SBRLineExpander& expander, std::uint32_t i0, std::uint32_t i1)
    {
        const std::uint32_t k = expander.emitted;
        const bool last = k == expander.lastSegment;
        if (!Geometry::fits(expander, last ? 4 : 2))
            return;
        const SBRVertex& a = CBRWideJoinedBuilder::record(expander, i0);
        const SBRVertex& b = CBRWideJoinedBuilder::record(expander, i1);
        const auto u = Geometry::direction(a, b);
        SBRVertex* out = expander.output + k;
        if (Closed && k == 0)
            expander.firstDirection = u;
        else
            Geometry::pair(out, a, Geometry::join(u, expander.previousDirection), expander);
        if (!last) {
            expander.emitted += 2;
            expander.previousDirection = u;
            return;
        }
        if (Closed) {
            Geometry::pair(out + 2, b, Geometry::join(u, expander.firstDirection), expander);
            expander.output[0] = out[2];
            expander.output[1] = out[3];
        } else {
            Geometry::pair(out + 2, b, Geometry::normal(u), expander);
        }
        expander.emitted += 4;
    }
};

template <bool Homogeneous>
using CBRWideStripBuilder = CBRWideJoinedBuilder<Homogeneous, false>;
template <bool Homogeneous>
using CBRWideLoopBuilder = CBRWideJoinedBuilder<Homogeneous, true>;

} // namespace tmrender
} // namespace tme
