#include "carto/input/Controllers.h"

#include "carto/view/Rounding.h"
#include "carto/view/ScreenCoordinates.h"

#include <boost/make_shared.hpp>
#include <boost/math/special_functions/erf.hpp>

#include <algorithm>
#include <cmath>

namespace Carto {

namespace {

constexpr double kSlideRatio = 0.8333333002196431;
constexpr double kSlideRest = 0.16666669978035686;
constexpr float kLogSlideRatio = -0.18232158f;
constexpr float kLogPeakReference = 8.517193f; // ln 5000
constexpr float kSqrtPi = 1.7724539f;

// start + u × (end − start), the difference taken between the integers, rounded.
std::int32_t interpolate(std::int32_t start, std::int32_t end, float u)
{
    const double difference = double(std::int64_t(end) - std::int64_t(start));
    return round_to_int(double(start) + double(u) * double(float(difference)));
}

MapPosition interpolate_point(const MapPosition& start, const MapPosition& end, float u)
{
    MapPosition p = start;
    p.x = interpolate(start.x, end.x, u);
    p.y = interpolate(start.y, end.y, u);
    p.z = interpolate(start.z, end.z, u);
    return p;
}

} // namespace

std::uint32_t kinematic_movement_duration(const MapPosition& start, float vx, float vy, float dotsPerInch)
{
    const float dotsPerCm = dotsPerInch / 2.54f;
    const float step = 18.0f * std::sqrt(vx * vx + vy * vy);
    if (dotsPerCm == 0.0f || step == 0.0f)
        return 0;
    const float n = std::fabs(std::log(0.5f * start.scale / (dotsPerCm * step)) / kLogSlideRatio) - 1.0f;
    if (!(n > 0.0f))
        return 0;
    return truncate_to_unsigned(n * 33.0f);
}

KinematicMovementController::KinematicMovementController(const MapPosition& start, float vx, float vy, float dotsPerInch)
    : start_(start), vx_(vx), vy_(vy), duration_(kinematic_movement_duration(start, vx, vy, dotsPerInch))
{
}

MapPosition KinematicMovementController::position_at(std::uint32_t t) const
{
    const double f = 1.0 - std::pow(kSlideRatio, double(t) / 33.0 + 1.0);
    MapPosition p = start_;
    p.x = truncate_to_int(double(start_.x) + double(truncate_to_int(f * double(18.0f * vx_) / kSlideRest)));
    p.y = truncate_to_int(double(start_.y) + double(truncate_to_int(f * double(18.0f * vy_) / kSlideRest)));
    return p;
}

LinearNavigationController::LinearNavigationController(const MapPosition& start, const MapPosition& end,
                                                       std::uint32_t duration)
    : start_(start), end_(end), duration_(duration), angleStep_(normalize_angle(end.angle - start.angle))
{
}

MapPosition LinearNavigationController::position_at(std::uint32_t t) const
{
    if (t >= duration_)
        return end_;
    const float u = float(t) / float(duration_);
    MapPosition p = interpolate_point(start_, end_, u);
    p.scale = start_.scale + u * (end_.scale - start_.scale);
    p.angle = start_.angle + u * angleStep_;
    return p;
}

ParabolicNavigationController::ParabolicNavigationController(const IScreenCoordinates& coordinates,
                                                             const Size<unsigned int>& screen, const MapPosition& start,
                                                             float factor, const MapPosition& end)
    : start_(start), end_(end), angleStep_(normalize_angle(end.angle - start.angle))
{
    const Box<int> box{std::min(start.x, end.x), std::min(start.y, end.y), std::min(start.z, end.z),
                       std::max(start.x, end.x), std::max(start.y, end.y), std::max(start.z, end.z)};
    MapPosition fit = interpolate_point(start, end, 0.5f);
    fit.scale = start.scale;
    fit.angle = start.angle;
    Margins margins;
    margins.left = margins.right = std::uint32_t(round_to_int(screen.width * 0.05f));
    margins.top = margins.bottom = std::uint32_t(round_to_int(screen.height * 0.05f));
    const float peak = std::max({coordinates.scale_to_show_box(fit, box, margins), start.scale, end.scale});

    float m = 0.0f;
    if (peak - start.scale > 1.0f)
        m += std::log(peak - start.scale);
    if (peak - end.scale > 1.0f)
        m += std::log(peak - end.scale);
    duration_ = truncate_to_unsigned(m / kLogPeakReference * factor * 1000.0f);
    if (duration_ == 0)
        return; // a jump: the curve is never used
    const float u = float(duration_) / 1000.0f;
    const float l0 = std::log(start.scale);
    const float l1 = std::log(end.scale);
    const float lh = std::log(peak);
    if (lh == l0) {
        a_ = 0.0f;
        b_ = 2.0f * (l1 - l0) / (u * u);
    } else if (lh == l1) {
        a_ = 2.0f * (l1 - l0) / u;
        b_ = -a_ / u;
    } else {
        const float w = 2.0f * (lh - l0) / u;
        a_ = w + std::sqrt(2.0f * w * (lh - l1) / u);
        b_ = 2.0f * (l1 - l0) / (u * u) - 2.0f * a_ / u;
    }
    logStartScale_ = l0;
    normaliser_ = 1.0f / pan_integral(u);
}

float ParabolicNavigationController::pan_integral(float tau) const
{
    const float k = std::sqrt(-b_ / 2.0f);
    const float ab = a_ / b_;
    return std::exp(logStartScale_ - 0.5f * a_ * ab) / k * 0.5f * kSqrtPi *
           (boost::math::erf((tau + ab) * k) - boost::math::erf(ab * k));
}

MapPosition ParabolicNavigationController::position_at(std::uint32_t t) const
{
    if (t >= duration_)
        return end_;
    const float tau = float(t) / 1000.0f;
    float p = normaliser_ * pan_integral(tau);
    // A curve that degenerates (no climb, no descent) pans evenly instead.
    if (!std::isfinite(p))
        p = float(t) / float(duration_);
    MapPosition position = interpolate_point(start_, end_, p);
    position.scale = std::exp(logStartScale_ + a_ * tau + b_ * tau * tau * 0.5f);
    position.angle = start_.angle + angleStep_ * float(t) / float(duration_);
    return position;
}

} // namespace Carto
