#include "engine/render/software/WideLine.h"

#include "engine/render/software/AlignedAlloc.h"
#include "engine/render/software/CBRPSP.h"
#include "engine/render/software/WideLineBuilders.h"

#include <cmath>

namespace tme {
namespace tmrender {

namespace {

// Output records per primitive of n vertices.
std::uint64_t outputCount(std::int32_t type, std::uint32_t n)
{
    if (n == 0)
        return 0;
    switch (type) {
    case LineLoop:
        return 2 * (std::uint64_t(n) + 1);
    case LineStrip:
        return 2 * std::uint64_t(n);
    case Lines:
        return 4 * std::uint64_t(n / 2);
    default:
        return 0;
    }
}

std::uint32_t evenThenOdd(std::uint32_t i, std::uint32_t) { return 2 * i; }
std::uint32_t oddSide(std::uint32_t i, std::uint32_t) { return 2 * i + 1; }
// Up one side, back down the other.
std::uint32_t aroundStrip(std::uint32_t i, std::uint32_t n)
{
    return i < n / 2 ? 2 * i : n - 1 - 2 * (i - n / 2);
}
// Four segments around every quadrilateral.
std::uint32_t aroundQuads(std::uint32_t i, std::uint32_t)
{
    static const std::uint32_t corner[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    return 4 * (i / 8) + corner[i % 8];
}

// Screen fields of the band records; no depth.
template <bool Homogeneous>
void projectBand(SBRLineExpander& expander)
{
    const CBRVertexShader& stage = expander.stage;
    for (std::uint32_t i = 0; i < expander.emitted; ++i) {
        SBRVertex& v = expander.output[i];
        v.depth = 0.0f;
        v.screenX = v.screenY = 0.0f;
        const float w = Homogeneous ? v.clipW : 1.0f;
        v.inside = std::isfinite(w) && w > 0.0f && v.clipX >= -w && v.clipX <= w && v.clipY >= -w && v.clipY <= w;
        if (!v.inside)
            continue;
        if (Homogeneous) {
            const float r = 1.0f / w;
            v.screenX = stage.offsetX + (v.clipX * stage.scaleX) * r;
            v.screenY = stage.offsetY + (v.clipY * stage.scaleY) * r;
        } else {
            v.screenX = stage.offsetX + v.clipX * stage.scaleX;
            v.screenY = stage.offsetY + v.clipY * stage.scaleY;
        }
    }
}

} // namespace

SBRLineExpander::~SBRLineExpander()
{
    aligned_free(output);
}

void SBRLineExpander::setEdge(int edge, std::int32_t type, std::uint32_t count,
                              std::uint32_t (*index)(std::uint32_t, std::uint32_t), std::uint32_t n)
{
    CGraphicsPrimitive& record = edges[edge];
    record.mode = type;
    record.count = count;
    if (n > 65536) {
        indices32_[edge].reset(new std::uint32_t[count]);
        for (std::uint32_t i = 0; i < count; ++i)
            indices32_[edge][i] = index(i, n);
        record.indexKind = Indices32;
        record.data = reinterpret_cast<std::uintptr_t>(indices32_[edge].get());
    } else {
        indices16_[edge].reset(new std::uint16_t[count]);
        for (std::uint32_t i = 0; i < count; ++i)
            indices16_[edge][i] = std::uint16_t(index(i, n));
        record.indexKind = Indices16;
        record.data = reinterpret_cast<std::uintptr_t>(indices16_[edge].get());
    }
}

void SBRLineExpander::setUp(const CGraphicsPrimitive& primitive, const CBRVertexShader& sourceStage,
                            const CBRPSP& program, std::uint32_t width)
{
    source = &sourceStage;
    spanProgram = &program;
    lineWidth = width;
    previousDirection = firstDirection = {0.0f, 0.0f};
    emitted = 0;
    halfWidthX = sourceStage.halfPixelX * float(width);
    halfWidthY = sourceStage.halfPixelY * float(width);
    stage.cullMode = sourceStage.cullMode;
    stage.copyViewport(sourceStage);

    // A range whose index kind names no vertices draws nothing.
    const bool namesVertices = primitive.indexKind == NoIndices || primitive.indexKind == Indices32 ||
                               primitive.indexKind == Indices16;
    const std::uint64_t count = namesVertices ? outputCount(primitive.mode, primitive.count) : 0;
    // Every record must be addressable by a 32-bit index, twice over for the Lines outline.
    if (count == 0 || count > 0x3FFFFFFF)
        return;
    const auto n = std::uint32_t(count);
    output = static_cast<SBRVertex*>(aligned_alloc(std::size_t(n) * sizeof(SBRVertex), 16));
    capacity = n;
    band.indexKind = NoIndices;
    band.data = 0;
    band.count = n;
    band.flags = 0;
    lastSegment = n >= 4 ? n - 4 : 0;
    switch (primitive.mode) {
    case LineLoop:
        band.mode = QuadStrip;
        setEdge(0, LineStrip, n / 2, evenThenOdd, n);
        setEdge(1, LineStrip, n / 2, oddSide, n);
        edgeCount = 2;
        break;
    case LineStrip:
        band.mode = QuadStrip;
        setEdge(0, LineLoop, n, aroundStrip, n);
        edgeCount = 1;
        break;
    default:
        band.mode = Quads;
        setEdge(0, Lines, 2 * n, aroundQuads, n);
        edgeCount = 1;
        break;
    }
}

template <bool Homogeneous>
void expandLines(const CGraphicsPrimitive& primitive, SBRLineExpander& expander)
{
    if (!expander.output)
        return;
    switch (primitive.mode) {
    case Lines:
        CBRWideSegmentBuilder<Homogeneous>::assemblePrimitives(primitive, expander);
        break;
    case LineStrip:
        CBRWideStripBuilder<Homogeneous>::assemblePrimitives(primitive, expander);
        break;
    case LineLoop:
        CBRWideLoopBuilder<Homogeneous>::assemblePrimitives(primitive, expander);
        break;
    default:
        break;
    }
}

template void expandLines<true>(const CGraphicsPrimitive&, SBRLineExpander&);
template void expandLines<false>(const CGraphicsPrimitive&, SBRLineExpander&);

void drawWideLine(const CGraphicsPrimitive& primitive, const CBRPSP& program, const CBRVertexShader& source,
                  std::uint32_t lineWidth, bool homogeneous, AssembleMember member)
{
    SBRLineExpander expander;
    expander.setUp(primitive, source, program, lineWidth);
    if (homogeneous)
        expandLines<true>(primitive, expander);
    else
        expandLines<false>(primitive, expander);
    if (expander.emitted == 0)
        return;
    expander.stage.borrowRecords(expander.output, expander.emitted);
    if (homogeneous)
        projectBand<true>(expander);
    else
        projectBand<false>(expander);
    SBRDrawContext context{&expander.stage, &program};
    member(expander.band, context);
    for (int edge = 0; edge < expander.edgeCount; ++edge)
        member(expander.edges[edge], context);
}

} // namespace tmrender
} // namespace tme
