#pragma once

#include "engine/io/tmMath.h"
#include "engine/render/software/CBRVertexShader.h"
#include "engine/render/software/SBRVertex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace tme {
namespace tmrender {
namespace raster {

// Clips triangles and lines that leave the clip volume: against ±clipW (Homogeneous) or ±1,
// on the planes z = −w, z = +w (HasZ only), y = −w, y = +w, x = −w, x = +w in that order,
// then projects the records the clip made. A record whose `inside` is set is never moved nor
// projected again. Primitives with a coordinate that is not finite, or that project from a
// w that is not positive, are dropped.
template <bool Homogeneous, bool HasZ>
class ClipStage
{
public:
    static constexpr float clipEpsilon = 1.0f / 4096.0f;
    // A triangle gains at most one record a plane; one pending record beyond them, and room to
    // refuse numerically odd polygons instead of overrunning.
    static constexpr int Capacity = 16;

    // The clipped polygon of a triangle into `out`; its record count, 0 when nothing is left.
    static int clipTriangle(const CBRVertexShader& stage, const SBRVertex& a, const SBRVertex& b,
                            const SBRVertex& c, SBRVertex* out)
    {
        if (!finite(a) || !finite(b) || !finite(c))
            return 0;
        SBRVertex other[Capacity];
        SBRVertex* source = out;
        SBRVertex* target = other;
        source[0] = a;
        source[1] = b;
        source[2] = c;
        int n = 3;
        for (int plane = FirstPlane; plane < PlaneCount; ++plane) {
            n = clipPolygon(source, n, target, plane);
            if (n < 3)
                return 0;
            std::swap(source, target);
        }
        if (source != out)
            std::copy(source, source + n, out);
        for (int i = 0; i < n; ++i)
            if (!out[i].inside && !project(stage, out[i]))
                return 0;
        return n;
    }

    // Clips the line in place; false when nothing of it is left.
    static bool clipLine(const CBRVertexShader& stage, SBRVertex& first, SBRVertex& second)
    {
        if (!finite(first) || !finite(second))
            return false;
        const bool firstIn = first.inside, secondIn = second.inside;
        for (int plane = FirstPlane; plane < PlaneCount; ++plane) {
            if (outside(first, plane)) {
                if (!(second.inside || distance(second, plane) > 0))
                    return false;
                first = intersect(first, second, plane);
            } else if (outside(second, plane)) {
                if (!(first.inside || distance(first, plane) > 0))
                    return false;
                second = intersect(second, first, plane);
            }
        }
        return (firstIn || project(stage, first)) && (secondIn || project(stage, second));
    }

    // The distance of a record to a plane, positive inside.
    static float distance(const SBRVertex& v, int plane)
    {
        const float c = coordinate(v, plane);
        const float w = Homogeneous ? v.clipW : 1.0f;
        return (plane & 1) ? w - c : w + c;
    }

    static bool outside(const SBRVertex& v, int plane) { return !v.inside && distance(v, plane) < 0; }

    // The point of the segment from the outside record `o` toward the inside record `i` on the
    // plane; the plane's own coordinate lies exactly on it.
    static SBRVertex intersect(const SBRVertex& o, const SBRVertex& i, int plane)
    {
        const float num = -distance(o, plane);
        const float dc = coordinate(i, plane) - coordinate(o, plane);
        const float dw = Homogeneous ? i.clipW - o.clipW : 0.0f;
        float den;
        if (Homogeneous)
            den = (plane & 1) ? dw - dc : dc + dw;
        else
            den = (plane & 1) ? -dc : dc;
        float t = den > clipEpsilon ? num / den : num;
        if (t < tmmath::hardfloat::real32_t::Zero)
            t = tmmath::hardfloat::real32_t::Zero;
        if (t > tmmath::hardfloat::real32_t::One)
            t = tmmath::hardfloat::real32_t::One;
        SBRVertex v = o;
        v.inside = 0;
        v.clipW = Homogeneous ? o.clipW + (i.clipW - o.clipW) * t : tmmath::hardfloat::real32_t::One;
        v.clipX = o.clipX + (i.clipX - o.clipX) * t;
        v.clipY = o.clipY + (i.clipY - o.clipY) * t;
        v.clipZ = HasZ ? o.clipZ + (i.clipZ - o.clipZ) * t : 0.0f;
        const float onPlane = Homogeneous ? v.clipW : tmmath::hardfloat::real32_t::One;
        coordinate(v, plane) = (plane & 1) ? onPlane : -onPlane;
        return v;
    }

    // Screen fields of a record the clip made; false when they cannot be had.
    static bool project(const CBRVertexShader& stage, SBRVertex& v)
    {
        if (Homogeneous) {
            if (!(v.clipW > 0.0f))
                return false;
            const float r = 1.0f / v.clipW;
            v.screenX = stage.offsetX + r * (v.clipX * stage.scaleX);
            v.screenY = stage.offsetY + r * (v.clipY * stage.scaleY);
            v.depth = HasZ ? r * v.clipZ : 0.0f;
        } else {
            v.screenX = stage.offsetX + v.clipX * stage.scaleX;
            v.screenY = stage.offsetY + v.clipY * stage.scaleY;
            v.depth = HasZ ? v.clipZ : 0.0f;
        }
        return std::isfinite(v.screenX) && std::isfinite(v.screenY) && std::isfinite(v.depth);
    }

private:
    enum Plane { ZMin, ZMax, YMin, YMax, XMin, XMax, PlaneCount };
    static constexpr int FirstPlane = HasZ ? ZMin : YMin;

    static float& coordinate(SBRVertex& v, int plane)
    {
        return plane >= XMin ? v.clipX : (plane >= YMin ? v.clipY : v.clipZ);
    }
    static float coordinate(const SBRVertex& v, int plane)
    {
        return plane >= XMin ? v.clipX : (plane >= YMin ? v.clipY : v.clipZ);
    }

    static bool finite(const SBRVertex& v)
    {
        return std::isfinite(v.clipX) && std::isfinite(v.clipY) && (!HasZ || std::isfinite(v.clipZ)) &&
               (!Homogeneous || std::isfinite(v.clipW));
    }

    // One plane of the walk: the pending record starts as the last one, so a surviving last
    // record comes out first; no intersection is made next to a record exactly on the plane.
    static int clipPolygon(const SBRVertex* q, int n, SBRVertex* out, int plane)
    {
        int m = 0;
        const SBRVertex* s = &q[n - 1];
        for (int k = 0; k < n; ++k) {
            const SBRVertex* e = &q[k];
            if (m > Capacity - 2)
                return 0;
            if (outside(*s, plane)) {
                if (e->inside || distance(*e, plane) > 0)
                    out[m++] = intersect(*s, *e, plane);
            } else if (outside(*e, plane)) {
                // A record exactly on the plane is its own intersection: it stays, alone.
                out[m++] = *s;
                if (s->inside || distance(*s, plane) > 0)
                    out[m++] = intersect(*e, *s, plane);
            } else {
                out[m++] = *s;
            }
            s = e;
        }
        return m;
    }
};

} // namespace raster
} // namespace tmrender
} // namespace tme
