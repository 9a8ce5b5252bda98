#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ISceneNode.h"

#include <boost/function.hpp>
#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace tme {
namespace tmrender {

class IIdentifyProcessor;
class ISceneViewPort;
class ITexture2d;

// The raster of an icon set chosen for a wanted size, and how many times to scale it up.
struct RasterChoice
{
    std::uint32_t raster = 0;
    std::uint32_t multiplier = 0;
};

// The entry nearest the wanted size (rounded half away from zero; a tie goes to the smaller
// size); the multiplier is 1 unless the wanted size exceeds the largest, then wanted / largest
// rounded (saturating at 16 bits). An empty table gives raster 0, multiplier 0.
RasterChoice chooseRasterBySize(const std::map<std::uint32_t, std::uint32_t>& sizes, float wanted);

// Appends the four corners of an icon of size (w, h) whose hotspot, given as fractions of the
// size, lies on the anchor.
void appendRasterQuad(float x, float y, float w, float h, float hx, float hy, std::vector<tmmath::vector2r>& quad);

// appendRasterQuad with the raster's own size times `scale` and its hotspot. Throws
// std::invalid_argument when the texture is not a raster (IRaster).
void appendScaledRasterQuad(float x, float y, const ITexture2d& texture, float scale,
                            std::vector<tmmath::vector2r>& quad);

// Projects `p` with `viewport`: false when x or y lies outside the viewport's stored view area
// widened by half its width and half its height on each side (edges count as inside) or when
// the point is behind or at the camera.
bool projectScenePointToScreen(const ISceneViewPort& viewport, const tmmath::vector3r& p, tmmath::vector2r& screen);

// Projects a point of an identify pass to the screen. With a `given` viewport the point is
// projected by it as it is; without one it is first carried by the processor's model matrix and
// projected by `passViewport`, the viewport the pass runs in. False when the point lies outside
// the viewport's stored view area widened by half its width and height on every side (edges
// count as inside), or behind the eye.
bool projectToScreen(const IIdentifyProcessor& processor, const ISceneViewPort& passViewport,
                     const ISceneViewPort* given, const tmmath::vector3r& point, tmmath::vector2r& screen);
bool projectToScreen(const IIdentifyProcessor& processor, const ISceneViewPort& passViewport,
                     const ISceneViewPort* given, float x, float y, tmmath::vector2r& screen);

// The identify test of an icon anchored at a point of the pass: the tap (pixel centre) against
// the icon's screen quad, within the processor's on-screen tolerance. A hit is reported as
// (objectId, objectSubId, geometry) at the anchor, with the screen distance to the icon (0
// inside) and the depth along the tap's pick shape: to the map plane for a tap inside the icon,
// else to the nearest point of the icon brought back to the map plane. Answers the processor's
// answer to the report, false without a hit, when the anchor does not project, or without a
// pick shape for geometry. Throws as appendScaledRasterQuad.
bool identifyRaster(IIdentifyProcessor& processor, const ISceneViewPort& passViewport, const tmmath::vector3r& anchor,
                    const ITexture2d& texture, float scale, std::uint32_t objectSubId, std::uint32_t objectId);
bool identifyRaster(IIdentifyProcessor& processor, const ISceneViewPort& passViewport, float x, float y,
                    const ITexture2d& texture, float scale, std::uint32_t objectSubId, std::uint32_t objectId);

// A tap (x, y) with a tolerance radius.
struct TestPoint
{
    float x, y, r;
};

// Whether the tap lies in the triangle or within its radius of an edge. On a hit nearer than
// `best` (a squared distance) stores the distance and the nearest point and sets `found`.
void testPointNearTriangle(const TestPoint& p, const tmmath::vector2r& a, const tmmath::vector2r& b,
                           const tmmath::vector2r& c, bool& found, float& best, tmmath::vector2r& closest);

// Depth-first over a subtree: the predicate sees each node and answers whether to visit its
// children. An empty predicate throws boost::bad_function_call.
void visitSceneNodes(ISceneNode* node, const boost::function<bool(ISceneNode*)>& predicate);
void visitSceneNodes(const ISceneNode* node, const boost::function<bool(const ISceneNode*)>& predicate);
void visitSceneNodes(const boost::intrusive_ptr<ISceneNode>& node, const boost::function<bool(ISceneNode*)>& predicate);

} // namespace tmrender
} // namespace tme
