#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/IIdentifyProcessor.h"

#include <cstdint>
#include <functional>

namespace tme {
namespace tmrender {

class IScenePrimitiveEnumerator;
class SVertexStream;

// Runs a given enumerator over a node's primitives; false when the enumerator asked to stop.
using PrimitiveEnumeration = std::function<bool(IScenePrimitiveEnumerator*)>;

// The rectangle (min x, min y, max x, max y) of every vertex the primitives name, read from
// `stream`: x and y only, whatever the mode; vertices missing from the stream are left out. No
// stream gives (0, 0, 0, 0); no vertex gives the empty rectangle (Max, Max, -Max, -Max).
tmmath::rect2r computePrimitivesBoundRect(SVertexStream* stream, const PrimitiveEnumeration& enumeration);

// Tests the primitives against the current shape of `type`: the box test first (skipped when
// `box` is null; box = min x, y, z, max x, y, z), then the shape's circle on the map plane for
// 2-D geometry or the cone itself for 3-D geometry. The best hit is reported to the processor,
// whose answer is returned; false without a hit or when the current map has no shape for `type`.
bool identifyByShape(IIdentifyProcessor& processor, std::uint32_t objectId, std::uint32_t objectSubId,
                     IIdentifyProcessor::IdentifyiedObjectType type, SVertexStream* stream,
                     const PrimitiveEnumeration& enumeration, bool is2D, const float* box);

// Tests one point against the cone of the current shape of `type` and reports a hit (distance and
// eye distance both the distance from the apex); false without a hit or a shape.
bool identifyPoint(IIdentifyProcessor& processor, std::uint32_t objectId, std::uint32_t objectSubId,
                   IIdentifyProcessor::IdentifyiedObjectType type, const tmmath::vector3r& point);

} // namespace tmrender
} // namespace tme
