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
// The same for a texture's image size times `scale`, its hotspot being the raster's ((0, 0) for a
// texture that is no raster).
void appendScaledRasterQuad(float x, float y, const ITexture2d& texture, float scale,
                            std::vector<tmmath::vector2r>& quad);

// Projects `p` with `viewport`: false when x or y lies outside the bounding rectangle of the
// visible area enlarged by half its width and half its height on each side (bounds inclusive) or
// when the point is behind or at the camera.
bool projectScenePointToScreen(const ISceneViewPort& viewport, const tmmath::vector3r& p, tmmath::vector2r& screen);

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
