#pragma once

#include "search/unifilter/CompactBoolSwitch.h"
#include "search/unifilter/FilterBase.h"
#include "search/unifilter/IDataProvider.h"

#include <cstdint>
#include <vector>

namespace UniFilter {

struct FilterListParams;

namespace Impl {

using WorkTimeBoolSwitch = CompactBoolSwitch<IWorkTimeLoader::Bits>;

// Keeps the objects by their working hours: one group "WorkTime" with the switches
// "IsRoundTheClock" and "IsWorkingAt" (open at the filter's moment); with both on an object must
// pass both, and an object without a schedule fails either. Needs applying again after SetTime
// while "IsWorkingAt" is on.
class FilterWorkTime : public FilterBase, public ISwitchFilter, public ITimeBasedFilter
{
public:
    static const char* const c_filter_id;
    static const int c_filter_type = Switch;

    // The two switch records every work-time filter shares (round the clock, working at);
    // immutable.
    using SwitchDescriptors = std::vector<SwitchDescriptor<IWorkTimeLoader::Bits>>;

    // With the switches whose bits meet `available`, all off.
    FilterWorkTime(IFilterDescriptor* descriptor, IWorkTimeLoader::Bits available);
    // Same descriptor, order, switch records and moment; no groups yet; needs applying.
    FilterWorkTime(const FilterWorkTime& other);

    // For no objects: both switches, when there is a work-time loader. For objects: "IsWorkingAt"
    // when any has a schedule, "IsRoundTheClock" when any works round the clock (and, unless every
    // value is wanted, not all); null when none has a schedule or there is no loader.
    static boost::shared_ptr<IFilter> Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                             const FilterListParams& params);

    void Apply(std::vector<Entity*>& entities, IDataProvider* provider,
               const boost::shared_ptr<IStopper>& stopper) override;
    bool IsActive() const override;
    boost::shared_ptr<IFilter> Clone() const override;
    // Takes the states of the switches both have and appends the other's missing switches.
    void MergeFrom(const boost::shared_ptr<IFilter>& other) override;
    // Takes the states of the switches both have.
    void CopyStatesFrom(const boost::shared_ptr<IFilter>& other) override;
    bool NeedsReapply() const override;
    void SetTime(std::int64_t value) override;
    const std::vector<boost::shared_ptr<SwitchGroup>>& GetSwitchGroups() const override { return groups; }

private:
    // The bits every switched-on switch of the group demands.
    IWorkTimeLoader::Bits Required() const;
    void TakeStates(const FilterWorkTime& other, bool add_missing);

    boost::shared_ptr<const SwitchDescriptors> descriptors;
    std::vector<boost::shared_ptr<SwitchGroup>> groups;
    std::int64_t moment = 0;
    bool time_changed = true;
};

} // namespace Impl
} // namespace UniFilter
