#pragma once

// Filters made by hand for the tests of the wrapper and the enumerators: they restrict nothing,
// they only hold switches or an on state.

#include "search/unifilter/FilterBase.h"
#include "search/unifilter/FilterList.h"
#include "search/unifilter/FiltersFactory.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace TestSupport {

// A descriptor of a given id and kind, for filters made by hand.
class NamedDescriptor : public UniFilter::IFilterDescriptor
{
public:
    NamedDescriptor(std::string id, int type) : id_(std::move(id)), type_(type) {}
    boost::shared_ptr<UniFilter::IFilter> CreateFilter(const boost::shared_ptr<UniFilter::IDataProvider>&,
                                                       const UniFilter::FilterListParams&) override
    {
        return nullptr;
    }
    std::string GetId() const override { return id_; }
    std::string GetName() const override { return std::string(); }
    int GetType() const override { return type_; }

private:
    std::string id_;
    int type_;
};

class PlainSwitch final : public UniFilter::ISwitch
{
public:
    PlainSwitch(std::string id, std::wstring caption) : id_(std::move(id)), caption_(std::move(caption)) {}
    void SetOn(bool on) override { on_ = on; }
    bool IsOn() const override { return on_; }
    std::string GetId() const override { return id_; }
    std::wstring GetCaption() const override { return caption_; }

private:
    std::string id_;
    std::wstring caption_;
    bool on_ = false;
};

// The part of a hand-made filter that restricts nothing.
class InertFilter : public UniFilter::Impl::FilterBase
{
public:
    using FilterBase::FilterBase;
    void Apply(std::vector<UniFilter::Entity*>&, UniFilter::IDataProvider*,
               const boost::shared_ptr<UniFilter::IStopper>&) override
    {
    }
    bool IsActive() const override { return false; }
    boost::shared_ptr<UniFilter::IFilter> Clone() const override { return nullptr; }
    void MergeFrom(const boost::shared_ptr<UniFilter::IFilter>& other) override { CopyStatesFrom(other); }
    bool NeedsReapply() const override { return false; }
};

class HandBooleanFilter : public InertFilter, public UniFilter::IBooleanFilter
{
public:
    using InertFilter::InertFilter;
    void CopyStatesFrom(const boost::shared_ptr<UniFilter::IFilter>& other) override
    {
        if (const auto* source = dynamic_cast<const HandBooleanFilter*>(other.get()))
            on_ = source->on_;
    }
    void SetOn(bool on) override { on_ = on; }
    bool IsOn() const override { return on_; }

private:
    bool on_ = false;
};

// Switches in groups "g1", "g2" ... (or the given group ids); a switch's caption is the one
// given after "=" in its id text ("12=Cafes"), else empty.
class HandSwitchFilter : public InertFilter, public UniFilter::ISwitchFilter
{
public:
    HandSwitchFilter(UniFilter::IFilterDescriptor* descriptor, const std::vector<std::vector<std::string>>& groups,
                     const std::vector<std::string>& group_ids = {})
        : InertFilter(descriptor)
    {
        for (std::size_t n = 0; n < groups.size(); ++n) {
            auto group = boost::make_shared<UniFilter::SwitchGroup>();
            group->id = n < group_ids.size() ? group_ids[n] : "g" + std::to_string(n + 1);
            for (const auto& text : groups[n]) {
                const auto split = text.find('=');
                const std::string caption = split == std::string::npos ? std::string() : text.substr(split + 1);
                group->switches.push_back(
                    boost::make_shared<PlainSwitch>(text.substr(0, split), std::wstring(caption.begin(), caption.end())));
            }
            groups_.push_back(group);
        }
    }
    void CopyStatesFrom(const boost::shared_ptr<UniFilter::IFilter>& other) override
    {
        const auto* source = dynamic_cast<const HandSwitchFilter*>(other.get());
        if (source == nullptr)
            return;
        for (const auto& group : source->groups_)
            for (const auto& item : group->switches)
                for (const auto& mine : groups_)
                    for (const auto& own : mine->switches)
                        if (own->GetId() == item->GetId())
                            own->SetOn(item->IsOn());
    }
    const std::vector<boost::shared_ptr<UniFilter::SwitchGroup>>& GetSwitchGroups() const override { return groups_; }

    bool IsOnSwitch(const std::string& id) const
    {
        for (const auto& group : groups_)
            for (const auto& item : group->switches)
                if (item->GetId() == id)
                    return item->IsOn();
        return false;
    }

private:
    std::vector<boost::shared_ptr<UniFilter::SwitchGroup>> groups_;
};

inline NamedDescriptor g_web("HasWebSite", UniFilter::Boolean);
inline NamedDescriptor g_rubrics("Rubrics", UniFilter::Switch);
inline NamedDescriptor g_attributes("ExtraAttributes", UniFilter::Switch);
inline NamedDescriptor g_work_time("WorkTime", UniFilter::Switch);

// A web-site filter, a rubrics filter with groups {12, 13} and {14}, an attributes filter with
// {wifi, parking}, in that list order.
struct HandList
{
    HandList() { list->filters = {web, rubrics, attributes}; }

    boost::shared_ptr<HandBooleanFilter> web = boost::make_shared<HandBooleanFilter>(&g_web);
    boost::shared_ptr<HandSwitchFilter> rubrics =
        boost::make_shared<HandSwitchFilter>(&g_rubrics, std::vector<std::vector<std::string>>{{"12", "13"}, {"14"}});
    boost::shared_ptr<HandSwitchFilter> attributes =
        boost::make_shared<HandSwitchFilter>(&g_attributes, std::vector<std::vector<std::string>>{{"wifi", "parking"}});
    boost::shared_ptr<UniFilter::FilterList> list = boost::make_shared<UniFilter::FilterList>(nullptr);
};

} // namespace TestSupport
