#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <mutex>
#include <string>

namespace VortCommon {
class CUtm;
}

namespace qzCoordinateTransformation {

// Integer map coordinates; z is written 0 and ignored on input.
struct MapPoint
{
    std::int32_t x = 0, y = 0, z = 0;
};
// Degrees.
struct GeoPoint
{
    double longitude = 0, latitude = 0;
};
// Metres of the zone.
struct UtmPoint
{
    double easting = 0, northing = 0;
};

class IQZCoordinateTransformationGeo
{
public:
    virtual ~IQZCoordinateTransformationGeo() = default;
    virtual bool LocalToGeo(const MapPoint& in, GeoPoint& out) const = 0;
    virtual bool GeoToLocal(const GeoPoint& in, MapPoint& out) const = 0;
    virtual std::string SpheroidName() const = 0;
};

class IQZCoordinateTransformationUtm
{
public:
    virtual ~IQZCoordinateTransformationUtm() = default;
    virtual bool LocalToUtm(const MapPoint& in, UtmPoint& out) const = 0;
    virtual bool UtmToLocal(const UtmPoint& in, MapPoint& out) const = 0;
    virtual std::string UtmZoneName() const = 0;
};

// Conversions between geographic, UTM and map coordinates of one city. Every conversion
// returns false and leaves its output untouched without a projection, for a latitude outside
// [-90, 90] on input, a zero scale, or a result outside the geographic ranges.
// Thread-safe: the projection with its scales and offsets is one immutable set, replaced as a
// whole; each conversion works on the set it took at its start.
class QzCoordinateTransformation : public IQZCoordinateTransformationGeo, public IQZCoordinateTransformationUtm
{
public:
    static const std::string c_spheroid_;

    QzCoordinateTransformation();
    ~QzCoordinateTransformation() override;

    // Installs the projection of `text` with scale x, scale y, offset x, offset y. Nothing
    // changes when a scale is 0 or the text is rejected (the rejection is swallowed).
    void SetSpatialReference(const std::string& text, std::int32_t scaleX, std::int32_t scaleY,
                             std::int32_t offsetX, std::int32_t offsetY);
    // Back to no projection (the city closed).
    void Reset();

    bool LocalToGeo(const MapPoint& in, GeoPoint& out) const override;
    bool GeoToLocal(const GeoPoint& in, MapPoint& out) const override;
    std::string SpheroidName() const override;
    bool LocalToUtm(const MapPoint& in, UtmPoint& out) const override;
    bool UtmToLocal(const UtmPoint& in, MapPoint& out) const override;
    // "37N", "37S"; empty without a projection.
    std::string UtmZoneName() const override;

private:
    struct State;
    boost::shared_ptr<const State> Current() const;

    mutable std::mutex mutex_;   // guards state_ (the pointer, not the immutable set)
    boost::shared_ptr<const State> state_;
};

} // namespace qzCoordinateTransformation
