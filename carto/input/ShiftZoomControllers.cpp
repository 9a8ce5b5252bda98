#include "carto/input/Controllers.h"

#include "carto/view/Rounding.h"
#include "carto/view/ScreenCoordinates.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Carto {

MapShiftController::MapShiftController(const MapPosition& start, const IScreenCoordinates& coordinates,
                                       const Size<unsigned int>& screen, float speed, float acceleration,
                                       const Point2d<float>& shift, std::uint32_t duration)
    : duration_(duration), start_(start), speed_(speed), acceleration_(acceleration)
{
    const Point2d<float> centre{screen.width * 0.5f, screen.height * 0.5f};
    const Point2d<int> m0 = coordinates.screen_to_map(centre);
    const Point2d<int> m1 = coordinates.screen_to_map(Point2d<float>{centre.x + shift.x, centre.y + shift.y});
    direction_ = {truncate_to_int(double(m1.x) - m0.x), truncate_to_int(double(m1.y) - m0.y), 0};
    end_ = shifted(float(duration) / 1000.0f);
}

MapShiftController::MapShiftController(const MapPosition& start, const IScreenCoordinates& coordinates,
                                       const Size<unsigned int>& screen, float speed, const Point2d<float>& shift)
    : MapShiftController(start, coordinates, screen, speed, 0.0f, shift, 0)
{
    duration_ = 4294967295u;
    end_ = {0, 0, 0, 0.0f, 0.0f};
}

MapPosition MapShiftController::shifted(float tau) const
{
    const float k = 0.5f * acceleration_ * tau * tau + speed_ * tau;
    MapPosition p = start_;
    p.x = round_to_int(double(start_.x) + double(k * float(direction_.x)));
    p.y = round_to_int(double(start_.y) + double(k * float(direction_.y)));
    p.z = round_to_int(double(start_.z) + double(k * 0.0f));
    return p;
}

MapPosition MapShiftController::position_at(std::uint32_t t) const
{
    if (t >= duration_)
        return end_;
    return shifted(float(t) / 1000.0f);
}

boost::shared_ptr<IController> create_map_shift_controller(const MapPosition& start, const IScreenCoordinates& coordinates,
                                                           const Size<unsigned int>& screen, float speed,
                                                           const Point2d<float>& shift, std::uint32_t duration,
                                                           bool decelerate)
{
    // A zero duration ends at once: there is no speed to lose.
    const float seconds = float(duration) / 1000.0f;
    const float acceleration = decelerate && seconds != 0.0f ? speed / -seconds : 0.0f;
    return boost::make_shared<MapShiftController>(start, coordinates, screen, speed, acceleration, shift, duration);
}

ZoomController::ZoomController(const MapPosition& start, const IScreenCoordinates& coordinates,
                               const Point2d<int>& anchor, float speed, float acceleration, float targetScale)
    : coordinates_(coordinates),
      anchor_(anchor),
      // The same conversion as at every later scale: the anchor's own pixel, not its centre, so
      // that the point under the pointer does not slip by half a pixel.
      anchorMap_(coordinates.screen_to_map(start, anchor)),
      start_(start),
      end_(start),
      logStart_(std::log10(start.scale)),
      logTarget_(std::log10(targetScale)),
      speed_(speed),
      halfAcceleration_(acceleration / 2.0f),
      zoomingIn_(logStart_ > logTarget_),
      duration_(0)
{
    end_ = at_scale(targetScale);
    float seconds;
    if (acceleration == 0.0f) {
        seconds = speed != 0.0f ? (logTarget_ - logStart_) / speed : 0.0f;
    } else {
        float q = speed * speed - 2.0f * acceleration * (logStart_ - logTarget_);
        if (q < 0.0f)
            q = 0.0f;
        const float r1 = -speed / acceleration - std::sqrt(q) / acceleration;
        const float r2 = -speed / acceleration + std::sqrt(q) / acceleration;
        seconds = r1;
        if (r1 < 0.0f || (r2 >= 0.0f && r1 > r2))
            seconds = r2;
    }
    duration_ = truncate_to_unsigned(double(seconds) * 1000.0);
}

MapPosition ZoomController::at_scale(float scale) const
{
    MapPosition p = start_;
    p.scale = scale;
    const Point2d<int> m = coordinates_.screen_to_map(p, anchor_);
    p.x = truncate_to_int(double(start_.x) + anchorMap_.x - m.x);
    p.y = truncate_to_int(double(start_.y) + anchorMap_.y - m.y);
    p.z = 0;
    return p;
}

MapPosition ZoomController::position_at(std::uint32_t t) const
{
    // A zoom without duration to another scale is a jump.
    if (duration_ == 0 && logStart_ != logTarget_)
        return end_;
    if (t == 0)
        return start_;
    if (t >= duration_)
        return end_;
    const float tau = float(t) / 1000.0f;
    const float l = logStart_ + speed_ * tau + halfAcceleration_ * tau * tau;
    if ((zoomingIn_ && l <= logTarget_) || (!zoomingIn_ && l >= logTarget_))
        return end_;
    const float scale = std::pow(10.0f, l);
    if (scale == start_.scale)
        return start_;
    return at_scale(scale);
}

boost::shared_ptr<IController> create_zoom_controller(const MapPosition& start, const IScreenCoordinates& coordinates,
                                                      const Point2d<int>& anchor, float targetScale,
                                                      std::uint32_t duration, bool decelerate)
{
    const float l0 = std::log10(start.scale);
    const float l1 = std::log10(targetScale);
    const float seconds = float(duration) / 1000.0f;
    float speed = 0.0f, acceleration = 0.0f;
    if (seconds != 0.0f) {
        speed = (decelerate ? 2.0f : 1.0f) * (l1 - l0) / seconds;
        acceleration = decelerate ? -2.0f * (l1 - l0) / (seconds * seconds) : 0.0f;
    }
    return boost::make_shared<ZoomController>(start, coordinates, anchor, speed, acceleration, targetScale);
}

} // namespace Carto
