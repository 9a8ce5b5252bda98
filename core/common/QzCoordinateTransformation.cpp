#include "core/common/QzCoordinateTransformation.h"

#include "core/common/Utm.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <exception>
#include <limits>

namespace qzCoordinateTransformation {

namespace {

constexpr double kPi = 3.141592653589793;

// Truncation toward zero, saturating at the 32-bit range (NaN gives 0).
std::int32_t ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace

struct QzCoordinateTransformation::State
{
    boost::shared_ptr<const VortCommon::CUtm> projection;
    std::int32_t scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;

    bool UtmToLocal(const UtmPoint& in, MapPoint& out) const
    {
        out.x = ToInt(double(offsetX) + in.easting * double(scaleX));
        out.y = ToInt(double(offsetY) + in.northing * double(scaleY));
        out.z = 0;
        return true;
    }
    bool LocalToUtm(const MapPoint& in, UtmPoint& out) const
    {
        if (scaleX == 0 || scaleY == 0)
            return false;
        // The differences of two 32-bit values need 33 bits.
        out.easting = double(std::int64_t(in.x) - offsetX) / scaleX;
        out.northing = double(std::int64_t(in.y) - offsetY) / scaleY;
        return true;
    }
};

const std::string QzCoordinateTransformation::c_spheroid_ = "WGS1984";

QzCoordinateTransformation::QzCoordinateTransformation() = default;
QzCoordinateTransformation::~QzCoordinateTransformation() = default;

boost::shared_ptr<const QzCoordinateTransformation::State> QzCoordinateTransformation::Current() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

void QzCoordinateTransformation::SetSpatialReference(const std::string& text, std::int32_t scaleX,
                                                     std::int32_t scaleY, std::int32_t offsetX, std::int32_t offsetY)
{
    if (scaleX == 0 || scaleY == 0)
        return;
    auto state = boost::make_shared<State>();
    try {
        state->projection = boost::make_shared<const VortCommon::CUtm>(text);
    } catch (const std::exception&) {
        return;   // a rejected text keeps the projection, its scales and offsets
    }
    state->scaleX = scaleX;
    state->scaleY = scaleY;
    state->offsetX = offsetX;
    state->offsetY = offsetY;
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = state;
}

void QzCoordinateTransformation::Reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    state_.reset();
}

bool QzCoordinateTransformation::UtmToLocal(const UtmPoint& in, MapPoint& out) const
{
    const auto state = Current();
    return state && state->UtmToLocal(in, out);
}

bool QzCoordinateTransformation::LocalToUtm(const MapPoint& in, UtmPoint& out) const
{
    const auto state = Current();
    return state && state->LocalToUtm(in, out);
}

bool QzCoordinateTransformation::GeoToLocal(const GeoPoint& in, MapPoint& out) const
{
    const auto state = Current();
    if (!state || !(in.latitude >= -90 && in.latitude <= 90) || !std::isfinite(in.longitude))
        return false;
    double longitude = std::fmod(in.longitude, 360.0);
    if (longitude < -180)
        longitude += 360;
    if (longitude > 180)
        longitude -= 360;
    UtmPoint utm;
    state->projection->ToUtm(longitude * kPi / 180, in.latitude * kPi / 180, &utm.easting, &utm.northing);
    return state->UtmToLocal(utm, out);
}

bool QzCoordinateTransformation::LocalToGeo(const MapPoint& in, GeoPoint& out) const
{
    const auto state = Current();
    UtmPoint utm;
    if (!state || !state->LocalToUtm(in, utm))
        return false;
    double longitude = 0, latitude = 0;
    state->projection->ToGeo(utm.easting, utm.northing, &longitude, &latitude);
    longitude = longitude * 180 / kPi;
    latitude = latitude * 180 / kPi;
    if (!(longitude >= -180 && longitude <= 180 && latitude >= -90 && latitude <= 90))
        return false;
    out.longitude = longitude;
    out.latitude = latitude;
    return true;
}

std::string QzCoordinateTransformation::SpheroidName() const
{
    return c_spheroid_;
}

std::string QzCoordinateTransformation::UtmZoneName() const
{
    const auto state = Current();
    if (!state)
        return std::string();
    const int hemisphere = state->projection->Hemisphere();
    return std::to_string(state->projection->Zone()) + (hemisphere == 0 ? "N" : hemisphere == 1 ? "S" : "?");
}

} // namespace qzCoordinateTransformation
