#pragma once

#include "search/unifilter/FilterBase.h"
#include "search/unifilter/IDataProvider.h"

#include <cstdint>

namespace UniFilter {

struct FilterListParams;

namespace Impl {

// Nulls every entity whose cursor value is no; a stop ends the walk at once, leaving the
// entities not yet visited. A null cursor changes nothing.
void ApplyBoolCursor(std::vector<Entity*>& entities, const boost::shared_ptr<IDataCursor<bool>>& cursor,
                     const boost::shared_ptr<IStopper>& stopper);
// Whether a yes/no cursor makes a filter worth offering: with `any_yes_suffices`, when some
// entity has the property; otherwise when some have it and some do not. False for a null cursor.
bool CursorSplitsObjects(const boost::shared_ptr<IDataCursor<bool>>& cursor, bool any_yes_suffices);

// A single on/off choice: while on, only the objects that have a property stay. Active while on.
class BooleanFilterBase : public FilterBase, public IBooleanFilter
{
public:
    BooleanFilterBase(IFilterDescriptor* descriptor, bool on) : FilterBase(nullptr), descriptor(descriptor), on(on) {}

    IFilterDescriptor* GetDescriptor() const override { return descriptor; }
    bool IsActive() const override { return on; }
    bool NeedsReapply() const override { return false; }
    void SetOn(bool value) override { on = value; }
    bool IsOn() const override { return on; }

protected:
    IFilterDescriptor* descriptor;
    bool on;
};

// Keeps the objects with a special offer current at the filter's time (0 until set).
class FilterHasSpecialOffers : public BooleanFilterBase, public ITimeBasedFilter
{
public:
    static const char* const c_filter_id;
    static const char* const c_loader_id;
    static const int c_filter_type = Boolean;

    FilterHasSpecialOffers(IFilterDescriptor* descriptor, bool on, std::int64_t time)
        : BooleanFilterBase(descriptor, on), time(time)
    {
    }

    // Null without the "SpecialOffers" loader, or when the request's objects would not be split
    // by it; made for no objects it starts off.
    static boost::shared_ptr<IFilter> Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                             const FilterListParams& params);

    void Apply(std::vector<Entity*>& entities, IDataProvider* provider,
               const boost::shared_ptr<IStopper>& stopper) override;
    boost::shared_ptr<IFilter> Clone() const override;
    // Takes the on state of another special-offers filter; the time stays.
    void MergeFrom(const boost::shared_ptr<IFilter>& other) override;
    void CopyStatesFrom(const boost::shared_ptr<IFilter>& other) override;
    void SetTime(std::int64_t value) override { time = value; }
    std::int64_t GetTime() const { return time; }

private:
    std::int64_t time;
};

// Keeps the objects with a web site among their contacts.
class FilterHasWebSite : public BooleanFilterBase
{
public:
    static const char* const c_filter_id;
    static const int c_filter_type = Boolean;

    FilterHasWebSite(IFilterDescriptor* descriptor, bool on) : BooleanFilterBase(descriptor, on) {}

    // Null without the "WebSite" loader, or when the request's objects would not be split by it;
    // made for no objects it starts on.
    static boost::shared_ptr<IFilter> Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                             const FilterListParams& params);

    void Apply(std::vector<Entity*>& entities, IDataProvider* provider,
               const boost::shared_ptr<IStopper>& stopper) override;
    boost::shared_ptr<IFilter> Clone() const override;
    void MergeFrom(const boost::shared_ptr<IFilter>& other) override;
    void CopyStatesFrom(const boost::shared_ptr<IFilter>& other) override;
};

} // namespace Impl
} // namespace UniFilter
