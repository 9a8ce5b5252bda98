#include "search/unifilter/FilterTopN.h"

#include "search/unifilter/IStopper.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace UniFilter {
namespace Impl {

const char* const FilterTopN::c_filter_id = "TopN";

FilterTopN::FilterTopN(IFilterDescriptor* descriptor, int n) : IntegerFilterBase(descriptor, n) {}

boost::shared_ptr<IFilter> FilterTopN::Create(IDataProvider*, IFilterDescriptor* descriptor, const FilterListParams&)
{
    return boost::make_shared<FilterTopN>(descriptor, -1);
}

void FilterTopN::Apply(std::vector<Entity*>& entities, IDataProvider*, const boost::shared_ptr<IStopper>& stopper)
{
    if (!IsActive())
        return;
    int kept = 0;
    for (auto it = entities.begin(); it != entities.end(); ++it) {
        if (stopper->IsStopped() || (*it != nullptr && kept >= value)) {
            std::fill(it, entities.end(), nullptr);
            return;
        }
        if (*it != nullptr)
            ++kept;
    }
}

bool FilterTopN::IsActive() const
{
    return value >= 0;
}

boost::shared_ptr<IFilter> FilterTopN::Clone() const
{
    return boost::make_shared<FilterTopN>(*this);
}

void FilterTopN::MergeFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* top = dynamic_cast<const FilterTopN*>(other.get()))
        SetValue(top->GetValue());
}

void FilterTopN::CopyStatesFrom(const boost::shared_ptr<IFilter>& other)
{
    MergeFrom(other);
}

bool FilterTopN::NeedsReapply() const
{
    return false;
}

} // namespace Impl
} // namespace UniFilter
