#pragma once

#include "engine/animators/EntranceArrowParameters.h"
#include "engine/io/tmMath.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {
class SVertexStream;
}

// The geometry of one entrance arrow in offset space: every vertex is an offset, in inner
// half-widths, from the path point it hangs on. The offsets form one triangle strip; `outline`
// is a closed line strip around the arrow (indices into `offsets`).
struct WideArrowGeometry
{
    std::vector<tmmath::vector2r> offsets;
    std::vector<std::uint16_t> pointIndex;    // per offset: its path point (0 the first)
    std::vector<std::uint16_t> outline;
    std::vector<std::uint16_t> sourceIndices; // per path point: its vertex in the source stream

    void clear();
};

// The ribbon of a path in offset space: vertices in strip order with their path points, and the
// output indices of the vertices on each side, in strip order.
struct ArrowStroke
{
    std::vector<tmmath::vector2r> offsets;
    std::vector<std::uint16_t> pointIndex;
    std::vector<std::uint16_t> left;
    std::vector<std::uint16_t> right;
};

// Builds the arrow over `count` consecutive vertices of `stream` from `first`. A range that
// passes the stream's vertex count gives an empty result.
void buildArrowFromRange(WideArrowGeometry& result, const tmrender::SVertexStream& stream,
                         std::uint32_t first, std::uint32_t count,
                         const EntranceArrowParameters& parameters, bool hasBorder);
// Builds the arrow over the vertices named by `indices`. An index that passes the stream's
// vertex count gives an empty result.
void buildArrowFromIndices(WideArrowGeometry& result, const tmrender::SVertexStream& stream,
                           const std::uint16_t* indices, std::uint32_t count,
                           const EntranceArrowParameters& parameters, bool hasBorder);
// Strokes the path and appends the head; with `hasBorder` the head is the border band's head.
// Fewer than two points leave `offsets`, `pointIndex` and `outline` empty.
void buildArrow(const std::vector<tmmath::vector2r>& points, const EntranceArrowParameters& parameters,
                bool hasBorder, WideArrowGeometry& result);
// The ribbon of unit half-width along the path, squared off one half-width beyond both ends,
// with mitred inner and round outer joins. Fewer than two points give nothing.
ArrowStroke strokePath(const std::vector<tmmath::vector2r>& points);
// Appends nine unit vectors evenly spaced in angle from `from` to `to` (both unit vectors).
void roundJoinArc(const tmmath::vector2r& from, const tmmath::vector2r& to,
                  std::vector<tmmath::vector2r>& out);

} // namespace tme
