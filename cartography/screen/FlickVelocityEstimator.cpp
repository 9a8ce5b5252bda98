#include "cartography/screen/FlickVelocityEstimator.h"

#include "carto/view/IViewport.h"
#include "carto/view/Navigator.h"
#include "carto/view/Rounding.h"

#include <cmath>
#include <deque>

namespace Cartography {

namespace {

constexpr double kPathWindowCm = 1.5;
constexpr std::int64_t kTimeWindowMs = 300;
constexpr std::int64_t kRestWindowMs = 100;
constexpr float kMaxSpeedCmPerMs = 0.06f;
constexpr float kRestSpeedCmPerMs = 0.0035f;

float pixels_per_cm(float dpi)
{
    return dpi / 2.54f;
}

// The mean of the first n values after one more: x / n + (n − 1) × (mean / n).
double running_mean(double mean, double x, int n)
{
    return x / n + (n - 1) * (mean / n);
}

} // namespace

std::vector<TouchTrackSample> merge_repeated_positions(const std::vector<TouchTrackSample>& track)
{
    std::vector<TouchTrackSample> kept;
    for (const TouchTrackSample& sample : track) {
        if (!kept.empty() && kept.back().x == sample.x && kept.back().y == sample.y) {
            TouchTrackSample& last = kept.back();
            if (last.time != sample.time) {
                last.camX = sample.camX;
                last.camY = sample.camY;
                last.camExtra = sample.camExtra;
                last.time = sample.time;
            }
            continue;
        }
        kept.push_back(sample);
    }
    return kept;
}

std::vector<TouchTrackSample> spread_equal_times(const std::vector<TouchTrackSample>& track)
{
    if (track.empty())
        return {};
    std::deque<TouchTrackSample> result{track.back()};
    std::vector<TouchTrackSample> held;
    for (auto sample = track.rbegin() + 1; sample != track.rend(); ++sample) {
        const std::uint32_t keptTime = result.front().time;
        if (sample->time == keptTime) {
            held.push_back(*sample);
            continue;
        }
        if (!held.empty()) {
            const std::uint32_t step = (keptTime - sample->time) / std::uint32_t(held.size() + 1);
            if (step == 0) {
                held.clear();
                continue;
            }
            std::uint32_t time = keptTime;
            for (TouchTrackSample spread : held) {
                time -= step;
                spread.time = time;
                result.push_front(spread);
            }
            held.clear();
        }
        result.push_front(*sample);
    }
    return std::vector<TouchTrackSample>(result.begin(), result.end());
}

std::vector<TouchTrackSample> smooth_track(const std::vector<TouchTrackSample>& track)
{
    std::vector<TouchTrackSample> out;
    for (std::size_t i = 0; i < track.size(); ++i) {
        TouchTrackSample sample = track[i];
        const double x = track[i].x, y = track[i].y;
        const double x1 = i >= 1 ? out[i - 1].x : x, y1 = i >= 1 ? out[i - 1].y : y;
        const double x2 = i >= 2 ? out[i - 2].x : x, y2 = i >= 2 ? out[i - 2].y : y;
        sample.x = Carto::round_to_int((x + 0.8 * x1 + 0.2 * x2) * 0.5);
        sample.y = Carto::round_to_int((y + 0.8 * y1 + 0.2 * y2) * 0.5);
        out.push_back(sample);
    }
    return out;
}

std::vector<TouchTrackSample> keep_recent_path(const std::vector<TouchTrackSample>& track, float dpi,
                                               double centimetres)
{
    if (track.empty())
        return {};
    std::deque<TouchTrackSample> result{track.back()};
    double sum = 0.0;
    for (std::size_t i = track.size() - 1; i-- > 0;) {
        result.push_front(track[i]);
        const std::int64_t dx = std::int64_t(track[i + 1].x) - track[i].x;
        const std::int64_t dy = std::int64_t(track[i + 1].y) - track[i].y;
        const float pixels = std::sqrt(float(dx * dx + dy * dy));
        sum += double(Carto::round_to_int(pixels)) * 2.54 / dpi;
        if (sum > centimetres)
            break;
    }
    return std::vector<TouchTrackSample>(result.begin(), result.end());
}

std::vector<TouchTrackSample> keep_recent_time(const std::vector<TouchTrackSample>& track, std::int64_t milliseconds,
                                               bool keepCrossing)
{
    if (track.empty())
        return {};
    std::deque<TouchTrackSample> result{track.back()};
    std::int64_t sum = 0;
    for (std::size_t i = track.size() - 1; i-- > 0;) {
        sum += std::int32_t(track[i + 1].time - track[i].time);
        if (sum > milliseconds) {
            if (keepCrossing)
                result.push_front(track[i]);
            break;
        }
        result.push_front(track[i]);
    }
    return std::vector<TouchTrackSample>(result.begin(), result.end());
}

FlickVelocity FlickVelocityEstimator::Estimate(const std::vector<TouchTrackSample>& track) const
{
    const float dpi = viewport_->dpi();
    const std::vector<TouchTrackSample> filtered = keep_recent_time(
        keep_recent_path(smooth_track(spread_equal_times(merge_repeated_positions(track))), dpi, kPathWindowCm),
        kTimeWindowMs, false);
    FlickVelocity v;
    if (filtered.size() < 2)
        return v;

    double meanX = 0, meanY = 0;
    float meanUx = 0, meanUy = 0;
    int n = 0;
    for (std::size_t i = filtered.size() - 1; i > 0; --i) {
        ++n;
        const TouchTrackSample& older = filtered[i - 1];
        const TouchTrackSample& newer = filtered[i];
        if (!(newer.time > older.time))
            continue;
        const double dt = double(newer.time - older.time);
        const std::int32_t sx = Carto::truncate_to_int((double(newer.camX) - older.camX) / dt);
        const std::int32_t sy = Carto::truncate_to_int((double(newer.camY) - older.camY) / dt);
        const float ux = float(newer.x - older.x) / float(dt);
        const float uy = float(newer.y - older.y) / float(dt);
        meanX = Carto::truncate_to_int(running_mean(meanX, sx, n));
        meanY = Carto::truncate_to_int(running_mean(meanY, sy, n));
        meanUx = float(running_mean(meanUx, ux, n));
        meanUy = float(running_mean(meanUy, uy, n));
    }

    Carto::INavigator& navigator = viewport_->navigator();
    const float zoom = navigator.position().scale;
    const float zoomA = navigator.min_scale();
    const float zoomB = navigator.max_scale();
    // Without a zoom range the gain stays at its start.
    const float gain = zoomB != zoomA ? 1.8f + 0.7f * (zoom - zoomA) / (zoomB - zoomA) : 1.8f;
    v.vx = Carto::truncate_to_int(float(meanX) * gain);
    v.vy = Carto::truncate_to_int(float(meanY) * gain);
    const float speed = std::sqrt(meanUx * meanUx + meanUy * meanUy);
    const float maxSpeed = pixels_per_cm(dpi) * kMaxSpeedCmPerMs;
    if (speed != 0.0f && speed > maxSpeed) {
        v.vx = Carto::truncate_to_int(float(v.vx) * (maxSpeed / speed));
        v.vy = Carto::truncate_to_int(float(v.vy) * (maxSpeed / speed));
    }

    const std::vector<TouchTrackSample> rest = keep_recent_time(filtered, kRestWindowMs, true);
    if (rest.size() <= 1 || rest.front().time == rest.back().time)
        return v;
    const float dt = float(rest.back().time - rest.front().time);
    const float rx = float(rest.back().x - rest.front().x) / dt;
    const float ry = float(rest.back().y - rest.front().y) / dt;
    if (pixels_per_cm(dpi) * kRestSpeedCmPerMs > std::sqrt(rx * rx + ry * ry))
        return FlickVelocity();
    return v;
}

} // namespace Cartography
