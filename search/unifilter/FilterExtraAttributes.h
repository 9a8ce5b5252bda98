#pragma once

#include "search/unifilter/FilterBase.h"
#include "search/unifilter/IDataProvider.h"

#include "data/extra/field_xfilters_slice.h"

#include <boost/optional.hpp>

#include <string>
#include <vector>

namespace UniFilter {

struct FilterListParams;

namespace Impl {

// A switch standing for the codes of one extra attribute; its slice is shared by its copies.
class SliceSwitch final : public ISwitch
{
public:
    // The caption is the name with its character references decoded; a name of nothing but
    // U+00AB (a rating) shows as as many U+2605 stars.
    SliceSwitch(const VortData::Extra::field_xfilters_slice& slice, std::string id, const std::wstring& name, bool on);
    SliceSwitch(const SliceSwitch&) = default;

    void SetOn(bool value) override { on = value; }
    bool IsOn() const override { return on; }
    std::string GetId() const override { return id; }
    std::wstring GetCaption() const override { return caption; }
    VortData::Extra::field_xfilters_slice GetSlice() const { return slice; }

private:
    VortData::Extra::field_xfilters_slice slice;
    std::string id;
    std::wstring caption;
    bool on;
};

// Keeps the filials that have the switched-on extra attributes: one group per category (id its
// tag, or "group" and its place among the categories when it has none; caption its name), a
// switch per attribute. Switches of one category combine with any, categories with all (a
// strict category wants each of its switched-on attributes). Objects without attributes fail
// whenever a switch is on.
class FilterExtraAttributes : public FilterBase, public ISwitchFilter
{
public:
    static const char* const c_filter_id;
    static const int c_filter_type = Switch;

    explicit FilterExtraAttributes(IFilterDescriptor* descriptor);
    // A switch for every attribute of the file; no group without the loader.
    FilterExtraAttributes(IFilterDescriptor* descriptor, IDataProvider* provider);

    // For no objects: every attribute. For objects: the attributes they have (all of them, or
    // only those some have and some lack); null when none is left or there is no loader.
    static boost::shared_ptr<IFilter> Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                             const FilterListParams& params);
    // The provider's loader under the descriptor's name ("ExtraAttributes" when it has none);
    // null when missing or without description or slice factory.
    static IExtraAttributesLoader* GetExtraAttributesLoader(IFilterDescriptor* descriptor, IDataProvider* provider);
    // Appends a group per category that keeps a switch: every attribute, or those `offered` has.
    static void BuildSwitchGroups(std::vector<boost::shared_ptr<SwitchGroup>>& groups, IExtraAttributesLoader& loader,
                                  const boost::optional<VortData::Extra::field_xfilters_slice>& offered);

    void Apply(std::vector<Entity*>& entities, IDataProvider* provider,
               const boost::shared_ptr<IStopper>& stopper) override;
    bool IsActive() const override;
    boost::shared_ptr<IFilter> Clone() const override;
    // Takes the states of the switches both have and appends the other's missing switches and groups.
    void MergeFrom(const boost::shared_ptr<IFilter>& other) override;
    // Takes the states of the switches both have.
    void CopyStatesFrom(const boost::shared_ptr<IFilter>& other) override;
    bool NeedsReapply() const override { return false; }
    const std::vector<boost::shared_ptr<SwitchGroup>>& GetSwitchGroups() const override { return groups; }

private:
    void TakeStates(const FilterExtraAttributes& other, bool add_missing);

    std::vector<boost::shared_ptr<SwitchGroup>> groups;
};

// The text with its "&#x...;" and "&#...;" references replaced by their characters; a reference
// to 0 ends the text, one past U+10FFFF or to a surrogate gives U+FFFD, an unclosed one stays.
std::wstring DecodeCharRefs(const std::wstring& text);

} // namespace Impl
} // namespace UniFilter
