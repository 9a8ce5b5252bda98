#include "search/unifilter/FilterByCircle.h"

#include "search/unifilter/FiltersFactory.h"
#include "search/unifilter/IDataProvider.h"
#include "search/unifilter/IStopper.h"

#include <boost/make_shared.hpp>

#include <cstdlib>

namespace UniFilter {
namespace Impl {

const char* const FilterByCircle::c_filter_id = "ByCircle";

FilterByCircle::FilterByCircle(IFilterDescriptor* descriptor) : FilterBase(descriptor)
{
    SetCircle(0, 0, 0);
}

FilterByCircle::FilterByCircle(const FilterByCircle& other) : FilterBase(other), IByCircleFilter(other)
{
    SetCircle(other.x, other.y, other.radius);
}

boost::shared_ptr<IFilter> FilterByCircle::Create(IDataProvider*, IFilterDescriptor* descriptor,
                                                  const FilterListParams& params)
{
    auto filter = boost::make_shared<FilterByCircle>(descriptor);
    filter->SetCircle(params.circle_x, params.circle_y, params.circle_radius);
    return filter;
}

bool FilterByCircle::Contains(int x, int y, int radius, int px, int py)
{
    // Differences in 64 bits never overflow; an axis distance beyond the radius is outside at
    // once, and below it both squares are under 2^62, so their sum fits.
    const std::int64_t r = radius;
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(px) - x);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(py) - y);
    if (r < 0 || dx > r || dy > r)
        return false;
    return dx * dx + dy * dy <= r * r;
}

void FilterByCircle::Apply(std::vector<Entity*>& entities, IDataProvider* provider,
                           const boost::shared_ptr<IStopper>& stopper)
{
    if (radius <= 0)
        return;
    changed = false;
    auto* loader = provider != nullptr ? dynamic_cast<ICoordinatesLoader*>(provider->GetLoader(c_coordinates_loader_id))
                                       : nullptr;
    if (loader == nullptr)
        return;
    const auto cursor = loader->CreateCursor(entities);
    if (!cursor)
        return;
    while (cursor->Next()) {
        if (stopper->IsStopped())
            break;
        const IntPoint* point = cursor->Value();
        if (point == nullptr || !Contains(x, y, radius, point->x, point->y))
            entities[static_cast<std::size_t>(cursor->Index())] = nullptr;
    }
}

bool FilterByCircle::IsActive() const
{
    return radius > 0;
}

boost::shared_ptr<IFilter> FilterByCircle::Clone() const
{
    return boost::make_shared<FilterByCircle>(*this);
}

void FilterByCircle::MergeFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* circle = dynamic_cast<const FilterByCircle*>(other.get()))
        SetCircle(circle->x, circle->y, circle->radius);
}

void FilterByCircle::CopyStatesFrom(const boost::shared_ptr<IFilter>& other)
{
    MergeFrom(other);
}

bool FilterByCircle::NeedsReapply() const
{
    return changed;
}

void FilterByCircle::SetCircle(int new_x, int new_y, int new_radius)
{
    x = new_x;
    y = new_y;
    radius = new_radius;
    changed = true;
}

} // namespace Impl
} // namespace UniFilter
