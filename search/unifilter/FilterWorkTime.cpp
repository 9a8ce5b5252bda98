#include "search/unifilter/FilterWorkTime.h"

#include "search/unifilter/FiltersFactory.h"
#include "search/unifilter/IStopper.h"

#include <boost/make_shared.hpp>

#include <map>

namespace UniFilter {
namespace Impl {
namespace {

IWorkTimeLoader* WorkTimeLoader(IDataProvider* provider)
{
    return provider != nullptr ? dynamic_cast<IWorkTimeLoader*>(provider->GetLoader(c_work_time_loader_id)) : nullptr;
}

const boost::shared_ptr<const FilterWorkTime::SwitchDescriptors>& SharedWorkTimeSwitches()
{
    static const boost::shared_ptr<const FilterWorkTime::SwitchDescriptors> table =
        boost::make_shared<const FilterWorkTime::SwitchDescriptors>(FilterWorkTime::SwitchDescriptors{
            {IWorkTimeLoader::RoundTheClock, 0, "IsRoundTheClock", {}},
            {IWorkTimeLoader::WorkingAt, 1, "IsWorkingAt", {}}});
    return table;
}

} // namespace

const char* const FilterWorkTime::c_filter_id = "WorkTime";

FilterWorkTime::FilterWorkTime(IFilterDescriptor* descriptor, IWorkTimeLoader::Bits available)
    : FilterBase(descriptor), descriptors(SharedWorkTimeSwitches())
{
    auto group = boost::make_shared<SwitchGroup>();
    group->id = c_filter_id;
    group->switches.reserve(descriptors->size());
    for (const auto& record : *descriptors)
        if ((record.value & available) != 0)
            group->switches.push_back(boost::make_shared<WorkTimeBoolSwitch>(&record));
    groups.push_back(group);
}

FilterWorkTime::FilterWorkTime(const FilterWorkTime& other)
    : FilterBase(other), ISwitchFilter(), ITimeBasedFilter(), descriptors(other.descriptors), moment(other.moment)
{
}

boost::shared_ptr<IFilter> FilterWorkTime::Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                                  const FilterListParams& params)
{
    if (!params.entities) {
        if (provider == nullptr || !provider->HasLoader(c_work_time_loader_id))
            return boost::shared_ptr<IFilter>();
        return boost::make_shared<FilterWorkTime>(descriptor, 3);
    }
    IWorkTimeLoader* loader = WorkTimeLoader(provider);
    if (loader == nullptr)
        return boost::shared_ptr<IFilter>();
    // Moment 0: only whether a schedule exists and is round the clock matters here.
    const auto cursor = loader->CreateCursor(*params.entities, 0);
    if (!cursor)
        return boost::shared_ptr<IFilter>();
    IWorkTimeLoader::Bits seen = IWorkTimeLoader::WorkingAt, all_round = params.list_all_values ? 0 : 1,
                          available = IWorkTimeLoader::WorkingAt;
    bool scheduled = false;
    while (available != 3 && cursor->Next()) {
        const IWorkTimeLoader::Bits bits = cursor->Value();
        scheduled = scheduled || (bits & IWorkTimeLoader::HasSchedule) != 0;
        all_round &= bits & 3;
        seen |= bits & 3;
        available = seen & ~all_round;
    }
    if (!scheduled)
        return boost::shared_ptr<IFilter>();
    return boost::make_shared<FilterWorkTime>(descriptor, available);
}

IWorkTimeLoader::Bits FilterWorkTime::Required() const
{
    IWorkTimeLoader::Bits required = 0;
    if (groups.empty())
        return required;
    for (const auto& item : groups.front()->switches)
        if (item->IsOn())
            required |= *static_cast<const WorkTimeBoolSwitch&>(*item).GetValue();
    return required;
}

void FilterWorkTime::Apply(std::vector<Entity*>& entities, IDataProvider* provider,
                           const boost::shared_ptr<IStopper>& stopper)
{
    const IWorkTimeLoader::Bits required = Required();
    if (required == 0)
        return;
    time_changed = false;
    IWorkTimeLoader* loader = WorkTimeLoader(provider);
    if (loader == nullptr)
        return;
    const auto cursor = loader->CreateCursor(entities, moment);
    if (!cursor)
        return;
    while (cursor->Next()) {
        if (stopper->IsStopped())
            return;
        if ((cursor->Value() & required) != required)
            entities[std::size_t(cursor->Index())] = nullptr;
    }
}

bool FilterWorkTime::IsActive() const
{
    return AnySwitchOn(*this);
}

bool FilterWorkTime::NeedsReapply() const
{
    return time_changed && (Required() & IWorkTimeLoader::WorkingAt) != 0;
}

void FilterWorkTime::SetTime(std::int64_t value)
{
    moment = value;
    time_changed = true;
}

boost::shared_ptr<IFilter> FilterWorkTime::Clone() const
{
    auto clone = boost::make_shared<FilterWorkTime>(*this);
    for (const auto& group : groups) {
        auto copy = boost::make_shared<SwitchGroup>();
        copy->id = group->id;
        copy->caption = group->caption;
        for (const auto& item : group->switches)
            copy->switches.push_back(static_cast<const WorkTimeBoolSwitch&>(*item).Clone());
        clone->groups.push_back(copy);
    }
    return clone;
}

void FilterWorkTime::TakeStates(const FilterWorkTime& other, bool add_missing)
{
    if (&other == this || groups.empty() || other.groups.empty())
        return;
    std::map<std::string, boost::shared_ptr<ISwitch>> mine;
    for (const auto& item : groups.front()->switches)
        mine.emplace(item->GetId(), item);
    for (const auto& item : other.groups.front()->switches) {
        const auto found = mine.find(item->GetId());
        if (found != mine.end())
            found->second->SetOn(item->IsOn());
        else if (add_missing)
            // Every work-time filter's switches point into the one shared, never freed table.
            groups.front()->switches.push_back(static_cast<const WorkTimeBoolSwitch&>(*item).Clone());
    }
}

void FilterWorkTime::MergeFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* same = dynamic_cast<const FilterWorkTime*>(other.get()))
        TakeStates(*same, true);
}

void FilterWorkTime::CopyStatesFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* same = dynamic_cast<const FilterWorkTime*>(other.get()))
        TakeStates(*same, false);
}

} // namespace Impl
} // namespace UniFilter
