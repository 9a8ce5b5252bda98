#include "search/unifilter/FilterGeoCoordinates.h"

#include "search/unifilter/IDataProvider.h"
#include "search/unifilter/IStopper.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace UniFilter {
namespace Impl {
namespace {

const char* const kGeoLoaderId = "GeoCoordinatesLoader";
const double kDegree = 0.017453292519943295;
const double kEarthRadius = 6378100;

IGeoCoordinatesLoader* GeoLoader(IDataProvider* provider)
{
    return provider != nullptr ? dynamic_cast<IGeoCoordinatesLoader*>(provider->GetLoader(kGeoLoaderId)) : nullptr;
}

// A difference of degrees brought into [-180, 180] in one step, whatever its size.
double Wrapped(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d < -180)
        d += 360;
    else if (d > 180)
        d -= 360;
    return d;
}

bool InRectangle(double low_longitude, double low_latitude, double high_longitude, double high_latitude,
                 double longitude, double latitude)
{
    return low_longitude <= longitude && longitude <= high_longitude && low_latitude <= latitude &&
           latitude <= high_latitude;
}

} // namespace

const char* const FilterGeoCoordinates::c_filter_id = "GeoCoordinatesFilter";

FilterGeoCoordinates::FilterGeoCoordinates(const FilterGeoCoordinates& other)
    : IGeoCoordinatesFilter(other), FilterBase(other), area(other.area), changed(true)
{
}

boost::shared_ptr<IFilter> FilterGeoCoordinates::Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                                        const FilterListParams&)
{
    if (GeoLoader(provider) == nullptr)
        return boost::shared_ptr<IFilter>();
    return boost::make_shared<FilterGeoCoordinates>(descriptor);
}

bool FilterGeoCoordinates::InCircle(double centre_longitude, double centre_latitude, double radius, double longitude,
                                    double latitude)
{
    for (double value : {centre_longitude, centre_latitude, radius, longitude, latitude})
        if (!std::isfinite(value))
            return false;
    const double dlon = Wrapped(centre_longitude - longitude);
    const double dlat = Wrapped(centre_latitude - latitude);
    const double k = std::cos((centre_latitude + latitude) * 0.5 * kDegree);
    const double distance = std::sqrt(dlat * dlat + (dlon * k) * (dlon * k)) * kEarthRadius * kDegree;
    return radius > distance;
}

void FilterGeoCoordinates::SetGeoCircle(double longitude, double latitude, double radius)
{
    changed = true;
    area = [longitude, latitude, radius](double lon, double lat) {
        return InCircle(longitude, latitude, radius, lon, lat);
    };
}

void FilterGeoCoordinates::SetGeoRectangle(double longitude1, double latitude1, double longitude2, double latitude2)
{
    changed = true;
    const double low_lon = std::min(longitude1, longitude2), high_lon = std::max(longitude1, longitude2);
    const double low_lat = std::min(latitude1, latitude2), high_lat = std::max(latitude1, latitude2);
    area = [=](double lon, double lat) { return InRectangle(low_lon, low_lat, high_lon, high_lat, lon, lat); };
}

void FilterGeoCoordinates::ClearArea()
{
    changed = true;
    area.clear();
}

void FilterGeoCoordinates::Apply(std::vector<Entity*>& entities, IDataProvider* provider,
                                 const boost::shared_ptr<IStopper>& stopper)
{
    if (!IsActive())
        return;
    changed = false;
    IGeoCoordinatesLoader* loader = GeoLoader(provider);
    if (loader == nullptr)
        return;
    const auto cursor = loader->CreateCursor(entities);
    if (!cursor)
        return;
    while (cursor->Next()) {
        if (stopper->IsStopped())
            return;
        const GeoPoint* point = cursor->Value();
        if (point == nullptr || !area(point->longitude, point->latitude))
            entities[std::size_t(cursor->Index())] = nullptr;
    }
}

boost::shared_ptr<IFilter> FilterGeoCoordinates::Clone() const
{
    return boost::make_shared<FilterGeoCoordinates>(*this);
}

void FilterGeoCoordinates::MergeFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* geo = dynamic_cast<const FilterGeoCoordinates*>(other.get()))
        area = geo->area;
}

void FilterGeoCoordinates::CopyStatesFrom(const boost::shared_ptr<IFilter>& other)
{
    MergeFrom(other);
}

} // namespace Impl
} // namespace UniFilter
