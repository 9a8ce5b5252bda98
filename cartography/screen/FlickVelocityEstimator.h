#pragma once

#include <cstdint>
#include <vector>

namespace Carto {
class IViewport;
}

namespace Cartography {

// One recorded touch point of a drag: screen pixels, the camera position then (map units; the
// third value is carried along) and the event time in milliseconds.
struct TouchTrackSample
{
    std::int32_t x;
    std::int32_t y;
    std::int32_t camX;
    std::int32_t camY;
    std::int32_t camExtra;
    std::uint32_t time;
};

// The camera velocity (map units per millisecond) at the release of a drag.
struct FlickVelocity
{
    std::int32_t vx = 0;
    std::int32_t vy = 0;
};

// Turns a noisy touch track into the release velocity of a fling: the recent, cleaned part of
// the track, averaged, scaled by the zoom, capped at 0.06 cm of screen per millisecond, and
// dropped when the finger rested at the end. The viewport (its density and navigator) outlives
// the estimator. GUI thread.
class FlickVelocityEstimator
{
public:
    explicit FlickVelocityEstimator(Carto::IViewport* viewport) : viewport_(viewport) {}
    // (0, 0): no fling.
    FlickVelocity Estimate(const std::vector<TouchTrackSample>& track) const;

private:
    Carto::IViewport* viewport_;
};

// The filter steps of Estimate, each building a new track.
std::vector<TouchTrackSample> merge_repeated_positions(const std::vector<TouchTrackSample>& track);
std::vector<TouchTrackSample> spread_equal_times(const std::vector<TouchTrackSample>& track);
std::vector<TouchTrackSample> smooth_track(const std::vector<TouchTrackSample>& track);
std::vector<TouchTrackSample> keep_recent_path(const std::vector<TouchTrackSample>& track, float dpi, double centimetres);
std::vector<TouchTrackSample> keep_recent_time(const std::vector<TouchTrackSample>& track, std::int64_t milliseconds,
                                               bool keepCrossing);

} // namespace Cartography
