#pragma once

#include "search/unifilter/FilterBase.h"

namespace UniFilter {

struct FilterListParams;

namespace Impl {

// Keeps the objects whose map point lies inside a circle (on its edge included); active while
// the radius is above 0. An object without a point is rejected; a missing "CoordinatesLoader"
// rejects nothing. A stop request keeps the current and all unvisited objects. Any change of
// the circle asks for a new Apply.
class FilterByCircle : public FilterBase, public IByCircleFilter
{
public:
    static const char* const c_filter_id;
    static const int c_filter_type = ByCircle;

    explicit FilterByCircle(IFilterDescriptor* descriptor);
    FilterByCircle(const FilterByCircle& other);

    // Always a filter, with the request's circle; ignores the provider and the entities.
    static boost::shared_ptr<IFilter> Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                             const FilterListParams& params);

    void Apply(std::vector<Entity*>& entities, IDataProvider* provider,
               const boost::shared_ptr<IStopper>& stopper) override;
    bool IsActive() const override;
    boost::shared_ptr<IFilter> Clone() const override;
    void MergeFrom(const boost::shared_ptr<IFilter>& other) override;
    void CopyStatesFrom(const boost::shared_ptr<IFilter>& other) override;
    bool NeedsReapply() const override;

    void SetCircle(int x, int y, int radius) override;

    // Whether (px, py) lies within `radius` of (x, y); exact for every int input.
    static bool Contains(int x, int y, int radius, int px, int py);

private:
    int x = 0;
    int y = 0;
    int radius = 0;
    bool changed = true;
};

} // namespace Impl
} // namespace UniFilter
