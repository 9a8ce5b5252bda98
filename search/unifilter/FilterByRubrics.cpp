#include "search/unifilter/FilterByRubrics.h"

#include "search/unifilter/BooleanFilters.h"
#include "search/unifilter/FiltersFactory.h"

#include <map>

namespace UniFilter {
namespace Impl {
namespace {

IRubricsLoader* RubricsLoader(IDataProvider* provider)
{
    return provider != nullptr ? dynamic_cast<IRubricsLoader*>(provider->GetLoader(FilterByRubrics::c_loader_id))
                               : nullptr;
}

} // namespace

const char* const FilterByRubrics::c_filter_id = "Rubrics";
const char* const FilterByRubrics::c_loader_id = "RubricsLoader";

bool AnySwitchOn(const ISwitchFilter& filter)
{
    for (const auto& group : filter.GetSwitchGroups())
        for (const auto& item : group->switches)
            if (item && item->IsOn())
                return true;
    return false;
}

FilterByRubrics::SwitchDescriptors::SwitchDescriptors(IRubricsLoader& loader, const std::vector<Entity>& rubrics)
{
    reserve(rubrics.size());
    for (std::size_t i = 0; i < rubrics.size(); ++i)
        push_back({rubrics[i], int(i), std::to_string(std::uint64_t(rubrics[i].id)), loader.GetRubricName(rubrics[i])});
}

FilterByRubrics::FilterByRubrics(IFilterDescriptor* descriptor) : FilterBase(descriptor)
{
    auto group = boost::make_shared<SwitchGroup>();
    group->id = c_filter_id;
    groups.push_back(group);
}

FilterByRubrics::FilterByRubrics(IFilterDescriptor* descriptor, IDataProvider* provider) : FilterByRubrics(descriptor)
{
    IRubricsLoader* loader = RubricsLoader(provider);
    if (loader == nullptr)
        return;
    std::vector<Entity> rubrics;
    loader->GetAllRubrics(rubrics);
    AddSwitches(boost::make_shared<SwitchDescriptors>(*loader, rubrics));
}

void FilterByRubrics::AddSwitches(const boost::shared_ptr<SwitchDescriptors>& table)
{
    tables.push_back(table);
    for (const auto& descriptor : *table)
        groups.front()->switches.push_back(boost::make_shared<RubricSwitch>(&descriptor));
}

boost::shared_ptr<IFilter> FilterByRubrics::Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                                   const FilterListParams& params)
{
    if (!params.entities)
        return boost::make_shared<FilterByRubrics>(descriptor, provider);
    IRubricsLoader* loader = RubricsLoader(provider);
    if (loader == nullptr)
        return boost::shared_ptr<IFilter>();
    std::vector<Entity> rubrics;
    loader->GetRubricsOf(rubrics, *params.entities);
    if (rubrics.empty())
        return boost::shared_ptr<IFilter>();
    auto filter = boost::make_shared<FilterByRubrics>(descriptor);
    filter->AddSwitches(boost::make_shared<SwitchDescriptors>(*loader, rubrics));
    return filter;
}

void FilterByRubrics::Apply(std::vector<Entity*>& entities, IDataProvider* provider,
                            const boost::shared_ptr<IStopper>& stopper)
{
    std::vector<Entity> wanted;
    wanted.reserve(groups.front()->switches.size());
    for (const auto& item : groups.front()->switches) {
        const auto* rubric = dynamic_cast<const RubricSwitch*>(item.get());
        if (rubric != nullptr && rubric->IsOn())
            wanted.push_back(*rubric->GetValue());
    }
    if (wanted.empty())
        return;
    if (IRubricsLoader* loader = RubricsLoader(provider))
        ApplyBoolCursor(entities, loader->CreateCursor(entities, wanted), stopper);
}

bool FilterByRubrics::IsActive() const
{
    return AnySwitchOn(*this);
}

boost::shared_ptr<IFilter> FilterByRubrics::Clone() const
{
    auto clone = boost::make_shared<FilterByRubrics>(GetDescriptor());
    clone->SetOrder(GetOrder());
    clone->tables = tables;
    for (const auto& item : groups.front()->switches)
        if (const auto* rubric = dynamic_cast<const RubricSwitch*>(item.get()))
            clone->groups.front()->switches.push_back(rubric->Clone());
    return clone;
}

void FilterByRubrics::TakeStates(const FilterByRubrics& other, bool append_missing)
{
    std::map<std::string, boost::shared_ptr<ISwitch>> mine;
    for (const auto& item : groups.front()->switches)
        mine[item->GetId()] = item;
    bool appended = false;
    for (const auto& item : other.groups.front()->switches) {
        const auto found = mine.find(item->GetId());
        if (found != mine.end()) {
            found->second->SetOn(item->IsOn());
        } else if (append_missing) {
            if (const auto* rubric = dynamic_cast<const RubricSwitch*>(item.get())) {
                groups.front()->switches.push_back(rubric->Clone());
                appended = true;
            }
        }
    }
    if (appended)
        tables.insert(tables.end(), other.tables.begin(), other.tables.end());
}

void FilterByRubrics::MergeFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* rubrics = dynamic_cast<const FilterByRubrics*>(other.get()))
        if (rubrics != this)
            TakeStates(*rubrics, true);
}

void FilterByRubrics::CopyStatesFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* rubrics = dynamic_cast<const FilterByRubrics*>(other.get()))
        if (rubrics != this)
            TakeStates(*rubrics, false);
}

} // namespace Impl
} // namespace UniFilter
