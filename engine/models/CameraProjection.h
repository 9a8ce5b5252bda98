#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

// A building reduced for drawing order: its footprint on the map plane, in polygon order, and
// its height.
struct Prism
{
    std::vector<tmmath::vector2r> footprint;
    float height = 0.0f;
};

// The ends of a prism's outline as the camera sees it (in the frame where the horizontal viewing
// direction is (0, 1)) and the interval of pseudo-angles (lateral positions when orthographic)
// it covers; degenerate when none could be found.
struct Silhouette
{
    std::uint8_t degenerate = 1;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    float lo = 0.0f, hi = 0.0f;
};

// The camera as the drawing order of 3D objects sees it: projection of points, silhouettes of
// prisms and their pairwise comparison, projected bounds. Every thread has its own work arrays,
// so projections may run on several threads.
class CameraProjection
{
public:
    // Kind 0 perspective, 1 and 2 orthographic; any other kind throws std::runtime_error
    // ("CameraProjection: unknown projection type").
    CameraProjection(int kind, const tmmath::vector3r& eye, const tmmath::vector3r& right,
                     const tmmath::vector3r& forward, const tmmath::vector3r& up);

    tmmath::vector2r project(const tmmath::vector3r& p) const;
    // A monotonic stand-in for the direction angle (period 4) in perspective; the lateral
    // position in the rotated frame when orthographic.
    float pseudoAngle(const tmmath::vector2r& v) const;
    // Degenerate for a prism without footprint points.
    Silhouette silhouette(const Prism& prism) const;
    // −2 to 2: the sign tells which of the two lies in front; 0 when they do not constrain
    // each other.
    int compareSilhouettes(const Silhouette& a, const Silhouette& b) const;
    void extendRect(const tmmath::vector3r& p, tmmath::rect2r& rect) const;
    tmmath::rect2r projectedBounds(const Prism& prism) const;
    static void uniteRects(const tmmath::rect2r& source, tmmath::rect2r& target);

    float period = 4.0f;
    std::uint8_t orthographic = 0;
    tmmath::vector3r eye;
    tmmath::vector3r right;
    tmmath::vector3r forward;
    tmmath::vector3r up;
    tmmath::vector2r eye2d;
    float rotation[4];
};

} // namespace tmrender
} // namespace tme
