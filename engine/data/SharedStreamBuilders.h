#pragma once

#include "engine/io/tmMath.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tme {
namespace tmrender {

class CDirectionalObjectSceneNode;
class CLabelSceneNode;
class CVertexSceneNode;

// Ready scene branches made from point lists for the map geometry code. Each returns its node
// with one reference held by the returned pointer. Throw std::runtime_error
// ("<builder>: size overflow") for more points than one stream can hold.

// A label with `text` at `points` (copied into a vector stream of type 7; written along them
// unless there is exactly one), then the vertical and horizontal alignment and the priority.
boost::intrusive_ptr<CLabelSceneNode> buildLabelNode(const std::vector<tmmath::vector3r>& points,
                                                     const std::wstring& text, std::int32_t styleA, std::int32_t styleB,
                                                     std::uint16_t priority);

// A directional object at `position`, turned by `angle` when one is given, drawing one point
// (0, 0) through a vertex node and a directional primitive set below it.
boost::intrusive_ptr<CDirectionalObjectSceneNode> buildDirectionalObjectNode(bool followViewScale, bool useGlobalScale,
                                                                             const tmmath::vector2r& position,
                                                                             const boost::optional<float>& angle);

// A vertex node over a two-dimensional stream of `points` with one primitive set drawing all of
// them as points.
boost::intrusive_ptr<CVertexSceneNode> buildPointSetNode(const std::vector<tmmath::vector2r>& points);

} // namespace tmrender
} // namespace tme
