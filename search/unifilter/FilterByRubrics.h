#pragma once

#include "search/unifilter/CompactBoolSwitch.h"
#include "search/unifilter/FilterBase.h"
#include "search/unifilter/IDataProvider.h"

#include <vector>

namespace UniFilter {

struct FilterListParams;

namespace Impl {

// Keeps the organizations and filials that belong to any switched-on rubric. One group
// "Rubrics" with a switch per rubric (id the rubric id, caption its name); all start off.
class FilterByRubrics : public FilterBase, public ISwitchFilter
{
public:
    static const char* const c_filter_id;
    static const char* const c_loader_id;
    static const int c_filter_type = Switch;

    // One record per rubric of the list, in list order; never changed after construction.
    class SwitchDescriptors : public std::vector<SwitchDescriptor<Entity>>
    {
    public:
        SwitchDescriptors(IRubricsLoader& loader, const std::vector<Entity>& rubrics);
    };

    explicit FilterByRubrics(IFilterDescriptor* descriptor);
    // With a switch for every rubric of the file; none without the rubrics loader.
    FilterByRubrics(IFilterDescriptor* descriptor, IDataProvider* provider);

    // For no objects: every rubric of the file. For objects: their rubrics, or null when they
    // have none or there is no rubrics loader.
    static boost::shared_ptr<IFilter> Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                             const FilterListParams& params);

    void Apply(std::vector<Entity*>& entities, IDataProvider* provider,
               const boost::shared_ptr<IStopper>& stopper) override;
    bool IsActive() const override;
    boost::shared_ptr<IFilter> Clone() const override;
    // Takes the states of the rubrics both have and appends the other's missing rubrics.
    void MergeFrom(const boost::shared_ptr<IFilter>& other) override;
    // Takes the states of the rubrics both have.
    void CopyStatesFrom(const boost::shared_ptr<IFilter>& other) override;
    bool NeedsReapply() const override { return false; }
    const std::vector<boost::shared_ptr<SwitchGroup>>& GetSwitchGroups() const override { return groups; }

private:
    using RubricSwitch = CompactBoolSwitch<Entity>;

    void AddSwitches(const boost::shared_ptr<SwitchDescriptors>& table);
    void TakeStates(const FilterByRubrics& other, bool append_missing);

    // Every table a switch of this filter points into.
    std::vector<boost::shared_ptr<const SwitchDescriptors>> tables;
    std::vector<boost::shared_ptr<SwitchGroup>> groups;
};

} // namespace Impl
} // namespace UniFilter
