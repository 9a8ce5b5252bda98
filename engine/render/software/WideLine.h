#pragma once

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/software/CBRVertexShader.h"
#include "engine/render/software/SBRVertex.h"

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {

class CBRPSP;

// What one wide-line primitive is expanded with: the source records, the band of output
// records (N of them, from aligned_alloc), the band and outline primitives over them and a
// stage that borrows the output. Owns the output and the outline index lists; lives for one
// primitive.
struct SBRLineExpander
{
    struct Direction
    {
        float x, y;
    };

    SBRLineExpander() = default;
    SBRLineExpander(const SBRLineExpander&) = delete;
    SBRLineExpander& operator=(const SBRLineExpander&) = delete;
    ~SBRLineExpander();

    // Sets up the records of `primitive` (Lines, LineLoop or LineStrip, already checked against
    // the source's vertex count) for `lineWidth` pixels. N = 0 leaves everything empty. Throws
    // std::bad_alloc.
    void setUp(const CGraphicsPrimitive& primitive, const CBRVertexShader& sourceStage, const CBRPSP& program,
               std::uint32_t width);

    const CBRVertexShader* source = nullptr;
    const CBRPSP* spanProgram = nullptr;
    SBRVertex* output = nullptr;
    std::uint32_t capacity = 0; // N
    CGraphicsPrimitive band;
    CGraphicsPrimitive edges[2];
    int edgeCount = 0;
    float halfWidthX = 0;
    float halfWidthY = 0;
    // The joined builders' state: the unit direction of the segment before, (0, 0) at the
    // start, and of a loop's first segment.
    Direction previousDirection{0.0f, 0.0f};
    Direction firstDirection{0.0f, 0.0f};
    std::uint32_t lineWidth = 0;
    std::uint32_t emitted = 0;
    // The value of `emitted` at which a joined builder receives the primitive's last segment.
    std::uint32_t lastSegment = 0;
    CBRVertexShader stage;

private:
    std::unique_ptr<std::uint32_t[]> indices32_[2];
    std::unique_ptr<std::uint16_t[]> indices16_[2];
    void setEdge(int edge, std::int32_t type, std::uint32_t count, std::uint32_t (*index)(std::uint32_t, std::uint32_t),
                 std::uint32_t n);
};

// The expansion of a Lines, LineLoop or LineStrip primitive into its band records through the
// wide-line builder of its type (four records per separate segment, a pair per vertex of a
// joined polyline plus a closing pair for a loop); the offsets from the line are halfWidthX
// and halfWidthY times each source record's clipW (Homogeneous), else the plain half widths.
template <bool Homogeneous>
void expandLines(const CGraphicsPrimitive& primitive, SBRLineExpander& expander);

using AssembleMember = void (*)(const CGraphicsPrimitive&, SBRDrawContext&);

// Draws a primitive of lines `lineWidth` pixels wide as a filled band with anti-aliased
// outlines through `member`, the two-component member of the primitive's span program.
void drawWideLine(const CGraphicsPrimitive& primitive, const CBRPSP& program, const CBRVertexShader& source,
                  std::uint32_t lineWidth, bool homogeneous, AssembleMember member);

} // namespace tmrender
} // namespace tme
