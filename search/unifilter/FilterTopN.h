#pragma once

#include "search/unifilter/FilterBase.h"

namespace UniFilter {

struct FilterListParams;

namespace Impl {

// Keeps the first N surviving objects in list order; N = -1 (the start) is inactive, 0 rejects
// everything. A stop request rejects the current entry and all later ones.
class FilterTopN : public IntegerFilterBase
{
public:
    static const char* const c_filter_id;
    static const int c_filter_type = Integer;

    FilterTopN(IFilterDescriptor* descriptor, int n);

    // Inactive; ignores the provider and the request.
    static boost::shared_ptr<IFilter> Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                             const FilterListParams& params);

    void Apply(std::vector<Entity*>& entities, IDataProvider* provider,
               const boost::shared_ptr<IStopper>& stopper) override;
    bool IsActive() const override;
    boost::shared_ptr<IFilter> Clone() const override;
    void MergeFrom(const boost::shared_ptr<IFilter>& other) override;
    void CopyStatesFrom(const boost::shared_ptr<IFilter>& other) override;
    bool NeedsReapply() const override;
};

} // namespace Impl
} // namespace UniFilter
