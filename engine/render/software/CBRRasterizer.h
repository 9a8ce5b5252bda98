#pragma once

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/software/CBRPSP.h"
#include "engine/render/software/CBRVertexShader.h"
#include "engine/render/software/ClipStage.h"
#include "engine/render/software/LineStep.h"
#include "engine/render/software/PrimitiveAssembly.h"
#include "engine/render/software/SBRVertex.h"
#include "engine/render/software/TriangleFill.h"

#include <cmath>
#include <cstdint>

namespace tme {
namespace tmrender {

// One member of the software rasterizer family. Homogeneous: positions are clipped against
// ±clipW and divided by it, else against ±1. HasZ: three position components, six clip planes,
// face culling by the stage's `cullMode`, a depth per vertex. DepthTest (the G kind): triangles
// and lines are blended where nearer than the depth plane and points draw nothing; without it
// (the P kind) triangles are blended or, with Store, stored, and points set one pixel. Lines
// are always blended. The steps report nothing and drop what they cannot draw; every pixel
// they write lies in the span program's planes.
template <bool Homogeneous, bool HasZ, bool DepthTest, bool Store>
class CBRRasterizer
{
public:
    using Clip = raster::ClipStage<Homogeneous, HasZ>;
    using Fill = raster::TriangleFill<DepthTest, Store && !DepthTest, HasZ>;
    using Line = raster::LineStep<DepthTest, HasZ>;

    static void assemblePrimitives(const CGraphicsPrimitive& primitive, SBRDrawContext& context)
    {
        raster::PrimitiveAssembly<CBRRasterizer, SBRDrawContext>::assemble(primitive, context);
    }

    static void rasterizeTriangle(SBRDrawContext& context, std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        const CBRVertexShader& stage = *context.vertexStage;
        const SBRVertex& va = stage.vertices[a];
        const SBRVertex& vb = stage.vertices[b];
        const SBRVertex& vc = stage.vertices[c];
        const raster::Target target = targetOf(*context.spanProgram);
        if (va.inside && vb.inside && vc.inside) {
            if (!HasZ || passesCulling(stage.cullMode, va, vb, vc))
                Fill::fill(target, context.spanProgram->colour, va, vb, vc);
            return;
        }
        SBRVertex polygon[Clip::Capacity];
        const int n = Clip::clipTriangle(stage, va, vb, vc, polygon);
        if (n < 3)
            return;
        if (HasZ) {
            bool any = false;
            for (int k = 2; k < n && !any; ++k)
                any = passesCulling(stage.cullMode, polygon[0], polygon[k - 1], polygon[k]);
            if (!any)
                return;
        }
        for (int k = 2; k < n; ++k)
            Fill::fill(target, context.spanProgram->colour, polygon[0], polygon[k - 1], polygon[k]);
    }

    static void rasterizeLine(SBRDrawContext& context, std::uint32_t a, std::uint32_t b)
    {
        const CBRVertexShader& stage = *context.vertexStage;
        const SBRVertex& va = stage.vertices[a];
        const SBRVertex& vb = stage.vertices[b];
        const raster::Target target = targetOf(*context.spanProgram);
        if (va.inside && vb.inside) {
            Line::draw(target, context.spanProgram->colour, va, vb);
            return;
        }
        SBRVertex first = va, second = vb;
        if (Clip::clipLine(stage, first, second))
            Line::draw(target, context.spanProgram->colour, first, second);
    }

    static void rasterizePoint(SBRDrawContext& context, std::uint32_t a)
    {
        if (DepthTest)
            return;
        const SBRVertex& v = context.vertexStage->vertices[a];
        if (!v.inside || !raster::finite2(v.screenX, v.screenY))
            return;
        const raster::Target target = targetOf(*context.spanProgram);
        const double column = std::floor(double(v.screenX)), row = std::floor(double(v.screenY));
        if (!(column >= 0 && column < double(target.width) && row >= 0 && row < double(target.height)))
            return;
        std::uint32_t& pixel = target.pixelRow(std::int64_t(row))[std::int64_t(column)];
        pixel = Store ? context.spanProgram->colour : blendOver(pixel, context.spanProgram->colour);
    }

    // The face-culling test of a screen-space triangle in the order given.
    static bool passesCulling(std::int32_t cullMode, const SBRVertex& p0, const SBRVertex& p1, const SBRVertex& p2)
    {
        if (cullMode != 1 && cullMode != 2)
            return true;
        const float cross = (p0.screenX - p1.screenX) * (p0.screenY - p2.screenY) -
                            (p0.screenY - p1.screenY) * (p0.screenX - p2.screenX);
        return cullMode == 1 ? cross > 0.0f : cross < 0.0f;
    }

    static raster::Target targetOf(const CBRPSP& program)
    {
        return {reinterpret_cast<std::uint8_t*>(program.pixels), reinterpret_cast<std::uint8_t*>(program.depthBuffer),
                program.rowStride, program.planeWidth, program.planeHeight};
    }
};

// The members as the software render entry names them.
using G1 = CBRRasterizer<true, false, true, false>;
using G2 = CBRRasterizer<true, true, true, false>;
using G3 = G1;
using G4 = G2;
using G5 = CBRRasterizer<false, false, true, false>;
using G6 = CBRRasterizer<false, true, true, false>;
using G7 = G5;
using G8 = G6;
using P1 = CBRRasterizer<true, false, false, false>;
using P2 = CBRRasterizer<true, true, false, false>;
using P3 = CBRRasterizer<true, false, false, true>;
using P4 = CBRRasterizer<true, true, false, true>;
using P5 = CBRRasterizer<false, false, false, false>;
using P6 = CBRRasterizer<false, true, false, false>;
using P7 = CBRRasterizer<false, false, false, true>;
using P8 = CBRRasterizer<false, true, false, true>;

} // namespace tmrender
} // namespace tme
