#pragma once

#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/render/software/CBRContext.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/render/software/CBRPSP.h"
#include "engine/render/software/CBRVertexShader.h"
#include "engine/render/software/SBRVertex.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

namespace rendertest {

using namespace tme::tmrender;

// Premultiplied ARGB of channels.
constexpr std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

// A frame buffer with a depth plane and a stage of hand-made records, to drive the rasterizer
// members directly. Screen positions are plane pixels (the margin included).
class RecordFrame
{
public:
    explicit RecordFrame(int width = 32, int height = 32, std::uint32_t colour = 0x00000001)
        : frame(width, height)
    {
        program.setUp(frame, nullptr);
        program.colour = colour;
        stage.copyViewport(frame);
    }

    // An inside record at a screen position; its clip coordinates match (w = 1).
    std::uint32_t at(float x, float y, float depth = 0.0f)
    {
        SBRVertex v{};
        v.clipX = (x - stage.offsetX) / stage.scaleX;
        v.clipY = (y - stage.offsetY) / stage.scaleY;
        v.clipZ = depth;
        v.clipW = 1.0f;
        v.inside = 1;
        v.screenX = x;
        v.screenY = y;
        v.depth = depth;
        records.push_back(v);
        return std::uint32_t(records.size() - 1);
    }

    // A record in clip space, inside or not as the vertex stage would decide, screen fields set
    // when inside.
    std::uint32_t clip(float x, float y, float z = 0.0f, float w = 1.0f)
    {
        SBRVertex v{};
        v.clipX = x;
        v.clipY = y;
        v.clipZ = z;
        v.clipW = w;
        v.inside = w > 0 && x >= -w && x <= w && y >= -w && y <= w && z >= -w && z <= w;
        if (v.inside) {
            v.screenX = stage.offsetX + (x * stage.scaleX) * (1.0f / w);
            v.screenY = stage.offsetY + (y * stage.scaleY) * (1.0f / w);
            v.depth = z * (1.0f / w);
        }
        records.push_back(v);
        return std::uint32_t(records.size() - 1);
    }

    SBRDrawContext context()
    {
        stage.borrowRecords(records.data(), std::uint32_t(records.size()));
        return SBRDrawContext{&stage, &program};
    }

    std::uint32_t pixel(int row, int column) { return frame.pixelAt(row, column); }
    // Pixels that differ from `ground`.
    int changed(std::uint32_t ground = 0) const;

    CBRFrameBufferARGBD frame;
    CBRVertexShader stage;
    CBRPSPFPCI program;
    std::vector<SBRVertex> records;
};

// Vertex data of positions (x, y) or (x, y, z), as a node's stream holds them.
std::uint8_t* positions(std::initializer_list<float> values);

// A node over `values` (two or three components) with primitives appended by the caller.
std::unique_ptr<CVertexRenderNode> nodeOf(const std::vector<float>& values, bool withZ);

// Appends a primitive node to `node` and answers it.
CPrimitiveRenderNode& addPrimitive(CVertexRenderNode& node, PrimitiveType type, std::uint32_t first,
                                   std::uint32_t count, std::int32_t colorIndex = 0);
CPrimitiveRenderNode& addIndexed(CVertexRenderNode& node, PrimitiveType type, const std::vector<std::uint32_t>& indices,
                                 std::int32_t colorIndex = 0);

// A frame and context for the render entry: identity transform (clip = position), the given
// colours as the colour stream.
class EntryFrame
{
public:
    EntryFrame(int width, int height, const std::vector<std::uint32_t>& colours, bool withDepth = true);
    ~EntryFrame();

    void setColours(const std::vector<std::uint32_t>& colours);
    void setMatrix(const float columnMajor[16]);
    // The colour plane, margin included, as ARGB words.
    QImage image() const;
    int changed(std::uint32_t ground = 0) const;

    std::unique_ptr<CBRFrameBuffer> frame;
    CBRContext context;
};

// Compares `image` bit for bit with tests/engine/render/golden/<name>.png; QZ_UPDATE_GOLDEN=1
// rewrites the file. On a difference, writes <name>.actual.png and <name>.diff.png next to the
// test binary and answers a message.
QString compareGolden(const QImage& image, const QString& name);
// The same against the PNG at `goldenPath`, writing <outputBase>.actual.png and .diff.png on a
// difference.
QString compareImageFile(const QImage& image, const QString& goldenPath, const QString& outputBase);
// The colour plane of a frame, margin included, as ARGB words.
QImage planeImage(const CBRFrameBuffer& frame);

// The centre-rule oracle of a triangle fill: 1 drawn, 0 not, -1 too close to an edge to say
// (within the slope rounding of the fixed-point walk). Screen positions as floats.
int triangleCovers(float x0, float y0, float x1, float y1, float x2, float y2, int row, int column);

} // namespace rendertest
