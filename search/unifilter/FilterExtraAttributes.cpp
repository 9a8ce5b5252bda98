#include "search/unifilter/FilterExtraAttributes.h"

#include "search/unifilter/CompactBoolSwitch.h"
#include "search/unifilter/FiltersFactory.h"
#include "search/unifilter/IStopper.h"

#include "data/extra/field_xfilters_metadata.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>
#include <unordered_set>

namespace UniFilter {
namespace Impl {
namespace {

const std::string kExtraAttributesLoaderId = "ExtraAttributes";
constexpr std::uint32_t kPastUnicode = 0x110000;

boost::shared_ptr<SwitchGroup> CopyOfGroup(const SwitchGroup& group)
{
    auto copy = boost::make_shared<SwitchGroup>();
    copy->id = group.id;
    copy->caption = group.caption;
    for (const auto& item : group.switches)
        copy->switches.push_back(boost::make_shared<SliceSwitch>(static_cast<const SliceSwitch&>(*item)));
    return copy;
}

// The value of the reference whose digits start at `pos`, and the position of its ';'; none when
// the text ends first. Values saturate just past the last code point.
bool ReadReference(const std::wstring& text, std::size_t pos, bool hex, std::uint32_t& value, std::size_t& end)
{
    value = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L';') {
            end = i;
            return true;
        }
        std::uint32_t digit = 0;
        if (c >= L'0' && c <= L'9')
            digit = std::uint32_t(c - L'0');
        else if (hex && c >= L'a' && c <= L'f')
            digit = std::uint32_t(c - L'a' + 10);
        else if (hex && c >= L'A' && c <= L'F')
            digit = std::uint32_t(c - L'A' + 10);
        value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + digit, kPastUnicode);
    }
    return false;
}

} // namespace

const char* const FilterExtraAttributes::c_filter_id = "ExtraAttributes";

std::wstring DecodeCharRefs(const std::wstring& text)
{
    if (text.find(L'&') == std::wstring::npos)
        return text;
    std::wstring decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&' || i + 2 >= text.size() || text[i + 1] != L'#') {
            decoded += text[i];
            continue;
        }
        const bool hex = text[i + 2] == L'x';
        std::uint32_t value = 0;
        std::size_t end = 0;
        if (!ReadReference(text, i + (hex ? 3 : 2), hex, value, end)) {
            decoded += text[i];
            continue;
        }
        if (value == 0)
            break;
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        decoded += value >= kPastUnicode || surrogate ? wchar_t(0xFFFD) : wchar_t(value);
        i = end;
    }
    return decoded;
}

SliceSwitch::SliceSwitch(const VortData::Extra::field_xfilters_slice& slice, std::string id, const std::wstring& name,
                         bool on)
    : slice(slice), id(std::move(id)), caption(DecodeCharRefs(name)), on(on)
{
    if (!caption.empty() && caption.find_first_not_of(wchar_t(0x00AB)) == std::wstring::npos)
        std::fill(caption.begin(), caption.end(), wchar_t(0x2605));
}

FilterExtraAttributes::FilterExtraAttributes(IFilterDescriptor* descriptor) : FilterBase(descriptor) {}

FilterExtraAttributes::FilterExtraAttributes(IFilterDescriptor* descriptor, IDataProvider* provider)
    : FilterExtraAttributes(descriptor)
{
    if (IExtraAttributesLoader* loader = GetExtraAttributesLoader(descriptor, provider))
        BuildSwitchGroups(groups, *loader, boost::none);
}

IExtraAttributesLoader* FilterExtraAttributes::GetExtraAttributesLoader(IFilterDescriptor* descriptor,
                                                                        IDataProvider* provider)
{
    if (provider == nullptr)
        return nullptr;
    const std::string name = descriptor != nullptr ? descriptor->GetName() : std::string();
    auto* loader = dynamic_cast<IExtraAttributesLoader*>(provider->GetLoader(name.empty() ? kExtraAttributesLoaderId : name));
    if (loader == nullptr || !loader->GetSliceFactory() || !loader->GetMetadata())
        return nullptr;
    return loader;
}

void FilterExtraAttributes::BuildSwitchGroups(std::vector<boost::shared_ptr<SwitchGroup>>& groups,
                                              IExtraAttributesLoader& loader,
                                              const boost::optional<VortData::Extra::field_xfilters_slice>& offered)
{
    const auto factory = loader.GetSliceFactory();
    auto categories = loader.GetMetadata()->categories();
    std::stable_sort(categories.begin(), categories.end(),
                     [](const auto& a, const auto& b) { return a->sort_key() < b->sort_key(); });
    int k = 0;
    for (const auto& category : categories) {
        ++k;
        auto group = boost::make_shared<SwitchGroup>();
        group->id = category->tag().empty() ? "group" + std::to_string(k) : category->tag();
        group->caption = category->name();
        for (const auto& attribute : category->attributes()) {
            const VortData::Extra::field_xfilters_slice slice = factory->create(attribute->tag().c_str());
            if (!offered || offered->matches(slice))
                group->switches.push_back(boost::make_shared<SliceSwitch>(slice, attribute->tag(), attribute->name(), false));
        }
        if (!group->switches.empty())
            groups.push_back(group);
    }
}

boost::shared_ptr<IFilter> FilterExtraAttributes::Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                                         const FilterListParams& params)
{
    if (!params.entities)
        return boost::make_shared<FilterExtraAttributes>(descriptor, provider);
    IExtraAttributesLoader* loader = GetExtraAttributesLoader(descriptor, provider);
    if (loader == nullptr)
        return boost::shared_ptr<IFilter>();
    const auto factory = loader->GetSliceFactory();
    VortData::Extra::field_xfilters_slice all = factory->empty_slice(), common = factory->empty_slice();
    const auto cursor = loader->CreateCursor(*params.entities);
    if (!cursor)
        return boost::shared_ptr<IFilter>();
    bool first = true;
    // Slices that share their codes (equal texts) change neither union nor intersection again;
    // the slices seen are held so that their codes stay where they are.
    std::unordered_set<const void*> seen;
    std::vector<VortData::Extra::field_xfilters_slice> held;
    while (cursor->Next()) {
        const VortData::Extra::field_xfilters_slice* slice = cursor->Value();
        if (slice == nullptr || !seen.insert(&slice->codes()).second)
            continue;
        held.push_back(*slice);
        if (first) {
            all = common = *slice;
            first = false;
        } else {
            all |= *slice;
            common &= *slice;
        }
    }
    if (!params.list_all_values)
        all -= common;
    auto filter = boost::make_shared<FilterExtraAttributes>(descriptor);
    BuildSwitchGroups(filter->groups, *loader, all);
    if (filter->groups.empty())
        return boost::shared_ptr<IFilter>();
    return filter;
}

void FilterExtraAttributes::Apply(std::vector<Entity*>& entities, IDataProvider* provider,
                                  const boost::shared_ptr<IStopper>& stopper)
{
    IExtraAttributesLoader* loader = GetExtraAttributesLoader(GetDescriptor(), provider);
    if (loader == nullptr)
        return;
    VortData::Extra::field_xfilters_slice wanted = loader->GetSliceFactory()->empty_slice();
    for (const auto& group : groups)
        for (const auto& item : group->switches)
            if (item && item->IsOn())
                wanted |= static_cast<const SliceSwitch&>(*item).GetSlice();
    if (wanted.empty())
        return;
    const auto cursor = loader->CreateCursor(entities);
    if (!cursor)
        return;
    while (cursor->Next()) {
        if (stopper->IsStopped())
            return;
        const VortData::Extra::field_xfilters_slice* slice = cursor->Value();
        if (slice == nullptr || !slice->matches(wanted))
            entities[std::size_t(cursor->Index())] = nullptr;
    }
}

bool FilterExtraAttributes::IsActive() const
{
    return AnySwitchOn(*this);
}

boost::shared_ptr<IFilter> FilterExtraAttributes::Clone() const
{
    auto clone = boost::make_shared<FilterExtraAttributes>(GetDescriptor());
    clone->SetOrder(GetOrder());
    for (const auto& group : groups)
        clone->groups.push_back(CopyOfGroup(*group));
    return clone;
}

void FilterExtraAttributes::TakeStates(const FilterExtraAttributes& other, bool add_missing)
{
    if (&other == this)
        return;
    std::map<std::string, boost::shared_ptr<SwitchGroup>> mine;
    for (const auto& group : groups)
        mine[group->id] = group;
    for (const auto& theirs : other.groups) {
        const auto found = mine.find(theirs->id);
        if (found == mine.end()) {
            if (add_missing)
                groups.push_back(CopyOfGroup(*theirs));
            continue;
        }
        std::map<std::string, boost::shared_ptr<ISwitch>> switches;
        for (const auto& item : found->second->switches)
            switches[item->GetId()] = item;
        for (const auto& item : theirs->switches) {
            const auto same = switches.find(item->GetId());
            if (same != switches.end())
                same->second->SetOn(item->IsOn());
            else if (add_missing)
                found->second->switches.push_back(
                    boost::make_shared<SliceSwitch>(static_cast<const SliceSwitch&>(*item)));
        }
    }
}

void FilterExtraAttributes::MergeFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* same = dynamic_cast<const FilterExtraAttributes*>(other.get()))
        TakeStates(*same, true);
}

void FilterExtraAttributes::CopyStatesFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* same = dynamic_cast<const FilterExtraAttributes*>(other.get()))
        TakeStates(*same, false);
}

} // namespace Impl
} // namespace UniFilter
