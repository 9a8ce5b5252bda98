#pragma once

#include "search/unifilter/FilterBase.h"

#include <boost/function.hpp>

namespace UniFilter {

struct FilterListParams;

// The area of a geographic filter: a circle (centre in degrees, radius in metres) or a
// rectangle (two corners in degrees, in any order).
class IGeoCoordinatesFilter
{
public:
    virtual ~IGeoCoordinatesFilter() = default;
    virtual void SetGeoCircle(double longitude, double latitude, double radius) = 0;
    virtual void SetGeoRectangle(double longitude1, double latitude1, double longitude2, double latitude2) = 0;
    virtual void ClearArea() = 0;
};

namespace Impl {

// Keeps the entities whose geographic point lies in its area (a circle's edge outside, a
// rectangle's inside); an entity without a point, or a point that is not finite, is outside.
// Made only when the provider has a "GeoCoordinatesLoader". Any change of the area asks for a
// new Apply.
class FilterGeoCoordinates : public IGeoCoordinatesFilter, public FilterBase
{
public:
    static const char* const c_filter_id;
    static const int c_filter_type = GeoCoordinates;
    using AreaTest = boost::function<bool(double, double)>;

    explicit FilterGeoCoordinates(IFilterDescriptor* descriptor) : FilterBase(descriptor) {}
    FilterGeoCoordinates(const FilterGeoCoordinates& other);

    static boost::shared_ptr<IFilter> Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                             const FilterListParams& params);

    void SetGeoCircle(double longitude, double latitude, double radius) override;
    void SetGeoRectangle(double longitude1, double latitude1, double longitude2, double latitude2) override;
    void ClearArea() override;

    void Apply(std::vector<Entity*>& entities, IDataProvider* provider,
               const boost::shared_ptr<IStopper>& stopper) override;
    bool IsActive() const override { return !area.empty(); }
    boost::shared_ptr<IFilter> Clone() const override;
    void MergeFrom(const boost::shared_ptr<IFilter>& other) override;
    void CopyStatesFrom(const boost::shared_ptr<IFilter>& other) override;
    bool NeedsReapply() const override { return changed; }

    // Whether (longitude, latitude) lies within `radius` metres of the centre, measured the
    // short way round the 180th meridian.
    static bool InCircle(double centre_longitude, double centre_latitude, double radius, double longitude,
                         double latitude);

private:
    AreaTest area;
    bool changed = true;
};

} // namespace Impl
} // namespace UniFilter
