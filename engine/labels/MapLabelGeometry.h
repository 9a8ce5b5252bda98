#pragma once

#include "engine/labels/CMapLabelRenderNodesCache.h"

#include <cstdint>

namespace tme {
namespace tmrender {

struct MapLabelData;

// Fills the entry's streams with the glyph quads of the label at one placement (a triangle strip
// joined by degenerate triangles) and hands them to its node: along the label's line from the
// placement on, reversed where it would read right to left, or, at a point, line by line along
// the screen's horizontal axis. Writes stay within the streams; vertices not needed repeat the
// last one. The label's points are the same after the build, also on an exception. Throws
// std::out_of_range for a glyph run beyond the text.
void buildLabelGeometry(MapLabelData& label, CMapLabelRenderNodesCache::Entry& entry, std::int32_t index,
                        float offset);

} // namespace tmrender
} // namespace tme
