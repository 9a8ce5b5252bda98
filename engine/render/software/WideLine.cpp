#include "engine/render/software/WideLine.h"

#include "engine/render/software/AlignedAlloc.h"
#include "engine/render/software/CBRPSP.h"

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

std::uint32_t vertexAt(const CGraphicsPrimitive& primitive, std::uint32_t i)
{
    switch (primitive.indexKind) {
    case Indices32:
        return primitive.indices32()[i];
    case Indices16:
        return primitive.indices16()[i];
    default:
        return std::uint32_t(primitive.firstOrIndices + i);
    }
}

struct Vec
{
    float x, y;
};

// The unit normal, in screen pixels, of the segment from a to b; zero for a segment that has
// no direction on screen.
template <bool Homogeneous>
Vec normalOf(const SBRVertex& a, const SBRVertex& b, const CBRVertexShader& stage)
{
    const float wa = Homogeneous ? a.clipW : 1.0f, wb = Homogeneous ? b.clipW : 1.0f;
    if (!(wa > 0.0f) || !(wb > 0.0f))
        return {0.0f, 0.0f};
    const float dx = (b.clipX / wb - a.clipX / wa) * stage.scaleX;
    const float dy = (b.clipY / wb - a.clipY / wa) * stage.scaleY;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 1e-6f) || !std::isfinite(length))
        return {0.0f, 0.0f};
    return {-dy / length, dx / length};
}

// The offset of a joint between segments with normals `in` and `out`: their mitre, at most
// four half widths long.
Vec mitre(Vec in, Vec out)
{
    Vec m{in.x + out.x, in.y + out.y};
    const float length = std::sqrt(m.x * m.x + m.y * m.y);
    if (!(length > 1e-3f))
        return out.x != 0.0f || out.y != 0.0f ? out : in;
    m = {m.x / length, m.y / length};
    const float cosine = m.x * out.x + m.y * out.y;
    const float stretch = cosine > 0.25f ? 1.0f / cosine : 4.0f;
    return {m.x * stretch, m.y * stretch};
}

template <bool Homogeneous>
SBRVertex offsetRecord(const SBRVertex& source, Vec normal, float side, const SBRLineExpander& expander)
{
    const float w = Homogeneous ? source.clipW : 1.0f;
    SBRVertex record{};
    record.clipX = source.clipX + side * normal.x * expander.halfWidthX * w;
    record.clipY = source.clipY + side * normal.y * expander.halfWidthY * w;
    record.clipZ = source.clipZ;
    record.clipW = w;
    return record;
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
    record.primitiveType = type;
    record.count = count;
    if (n > 65536) {
        indices32_[edge].reset(new std::uint32_t[count]);
        for (std::uint32_t i = 0; i < count; ++i)
            indices32_[edge][i] = index(i, n);
        record.indexKind = Indices32;
        record.firstOrIndices = reinterpret_cast<std::uintptr_t>(indices32_[edge].get());
    } else {
        indices16_[edge].reset(new std::uint16_t[count]);
        for (std::uint32_t i = 0; i < count; ++i)
            indices16_[edge][i] = std::uint16_t(index(i, n));
        record.indexKind = Indices16;
        record.firstOrIndices = reinterpret_cast<std::uintptr_t>(indices16_[edge].get());
    }
}

void SBRLineExpander::setUp(const CGraphicsPrimitive& primitive, const CBRVertexShader& sourceStage,
                            const CBRPSP& program, std::uint32_t width)
{
    source = &sourceStage;
    spanProgram = &program;
    lineWidth = width;
    halfWidthX = sourceStage.halfPixelX * float(width);
    halfWidthY = sourceStage.halfPixelY * float(width);
    stage.cullMode = sourceStage.cullMode;
    stage.copyViewport(sourceStage);

    // A range whose index kind names no vertices draws nothing.
    const bool namesVertices = primitive.indexKind == NoIndices || primitive.indexKind == Indices32 ||
                               primitive.indexKind == Indices16;
    const std::uint64_t count = namesVertices ? outputCount(primitive.primitiveType, primitive.count) : 0;
    // Every record must be addressable by a 32-bit index, twice over for the Lines outline.
    if (count == 0 || count > 0x3FFFFFFF)
        return;
    const auto n = std::uint32_t(count);
    output = static_cast<SBRVertex*>(aligned_alloc(std::size_t(n) * sizeof(SBRVertex), 16));
    capacity = n;
    band.indexKind = NoIndices;
    band.firstOrIndices = 0;
    band.count = n;
    band.flags = 0;
    lastSegment = n >= 4 ? n - 4 : 0;
    switch (primitive.primitiveType) {
    case LineLoop:
        band.primitiveType = QuadStrip;
        setEdge(0, LineStrip, n / 2, evenThenOdd, n);
        setEdge(1, LineStrip, n / 2, oddSide, n);
        edgeCount = 2;
        break;
    case LineStrip:
        band.primitiveType = QuadStrip;
        setEdge(0, LineLoop, n, aroundStrip, n);
        edgeCount = 1;
        break;
    default:
        band.primitiveType = Quads;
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
    const SBRVertex* records = expander.source->vertices;
    const CBRVertexShader& stage = *expander.source;
    const std::uint32_t n = primitive.count;
    auto record = [&](std::uint32_t i) -> const SBRVertex& { return records[vertexAt(primitive, i)]; };
    SBRVertex* out = expander.output;

    if (primitive.primitiveType == Lines) {
        for (std::uint32_t k = 0; k + 1 < n; k += 2) {
            const SBRVertex& a = record(k);
            const SBRVertex& b = record(k + 1);
            const Vec normal = normalOf<Homogeneous>(a, b, stage);
            *out++ = offsetRecord<Homogeneous>(a, normal, 1.0f, expander);
            *out++ = offsetRecord<Homogeneous>(b, normal, 1.0f, expander);
            *out++ = offsetRecord<Homogeneous>(b, normal, -1.0f, expander);
            *out++ = offsetRecord<Homogeneous>(a, normal, -1.0f, expander);
        }
    } else {
        const bool loop = primitive.primitiveType == LineLoop;
        // Normal of the segment that starts at vertex i (the loop's last closes on vertex 0).
        auto segmentNormal = [&](std::uint32_t i) -> Vec {
            if (i + 1 < n)
                return normalOf<Homogeneous>(record(i), record(i + 1), stage);
            return loop && n > 1 ? normalOf<Homogeneous>(record(n - 1), record(0), stage) : Vec{0.0f, 0.0f};
        };
        const Vec firstNormal = segmentNormal(0);
        Vec previous = loop ? segmentNormal(n - 1) : firstNormal;
        for (std::uint32_t i = 0; i < n; ++i) {
            const Vec next = i + 1 < n || loop ? (i == 0 ? firstNormal : segmentNormal(i)) : previous;
            const Vec offset = mitre(previous, next);
            *out++ = offsetRecord<Homogeneous>(record(i), offset, 1.0f, expander);
            *out++ = offsetRecord<Homogeneous>(record(i), offset, -1.0f, expander);
            previous = next;
        }
        if (loop) {
            out[0] = expander.output[0];
            out[1] = expander.output[1];
            out += 2;
        }
    }
    expander.emitted = std::uint32_t(out - expander.output);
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
