#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace UniFilter {

class IDataProvider;
class IFilterDescriptor;
class IStopper;

// The kind of a filter, as GetType reports it; consumers cast a filter to the interface of its
// kind. 5 is not used.
enum FilterType : int
{
    Boolean = 1,
    Integer = 2,
    Switch = 3,
    ByCircle = 4,
    GeoCoordinates = 6,
};

// One object under filtering: its row id (widened with its sign) and the index of its table as
// the data provider's factory numbers it. Filters see entities through a vector of pointers and
// reject one by nulling its pointer.
struct Entity
{
    std::int64_t id = 0;
    std::int32_t table = 0;
};

// A result filter. Apply looks at the non-null entries and nulls those it rejects; it does nothing
// while the filter is inactive, polls the stopper and returns early when it says stop. Filters
// have no locks: one thread at a time uses a filter. Nothing here throws on its own; exceptions of
// the data layer pass through Apply.
class IFilter
{
public:
    virtual ~IFilter() = default;

    virtual void Apply(std::vector<Entity*>& entities, IDataProvider* provider,
                       const boost::shared_ptr<IStopper>& stopper) = 0;
    // The descriptor that created the filter; owned by the filters factory.
    virtual IFilterDescriptor* GetDescriptor() const = 0;
    virtual std::string GetId() const = 0;
    virtual int GetType() const = 0;
    // The place among the other filters when they are shown; 0 until set.
    virtual void SetOrder(int order) = 0;
    virtual int GetOrder() const = 0;
    // True when Apply would currently restrict anything.
    virtual bool IsActive() const = 0;
    // An independent copy with the same descriptor, order and settings.
    virtual boost::shared_ptr<IFilter> Clone() const = 0;
    // Takes over the settings of a filter of the same class; anything else changes nothing.
    // Switch filters also append copies of the switches they lack.
    virtual void MergeFrom(const boost::shared_ptr<IFilter>& other) = 0;
    // Like MergeFrom, but switch filters only update the switches they already have.
    virtual void CopyStatesFrom(const boost::shared_ptr<IFilter>& other) = 0;
    // True when settings changed since the last Apply so that a new Apply is needed.
    virtual bool NeedsReapply() const = 0;
};

// One choice inside a switch group. Switches are made with boost::make_shared of their concrete
// class and destroyed through that pointer only, hence no virtual destructor here.
class ISwitch
{
public:
    virtual void SetOn(bool on) = 0;
    virtual bool IsOn() const = 0;
    virtual std::string GetId() const = 0;
    virtual std::wstring GetCaption() const = 0;

protected:
    ~ISwitch() = default;
};

// A titled set of switches, in display order.
struct SwitchGroup
{
    std::string id;
    std::wstring caption;
    std::vector<boost::shared_ptr<ISwitch>> switches;
};

// The kinds a filter class mixes in next to its filter base, one per type code.
class ISwitchFilter
{
public:
    // The filter's own groups; the reference stays valid while the filter lives.
    virtual const std::vector<boost::shared_ptr<SwitchGroup>>& GetSwitchGroups() const = 0;

protected:
    ~ISwitchFilter() = default;
};

class IBooleanFilter
{
public:
    virtual void SetOn(bool on) = 0;
    virtual bool IsOn() const = 0;

protected:
    ~IBooleanFilter() = default;
};

class IIntegerFilter
{
public:
    virtual void SetValue(int value) = 0;
    virtual int GetValue() const = 0;

protected:
    ~IIntegerFilter() = default;
};

// A filter whose answer depends on the time: the local wall clock in seconds since 1970-01-01,
// counted as if local time were UTC.
class ITimeBasedFilter
{
public:
    virtual void SetTime(std::int64_t time) = 0;

protected:
    ~ITimeBasedFilter() = default;
};

// A filter that keeps the objects inside a circle, in integer map units.
class IByCircleFilter
{
public:
    virtual void SetCircle(int x, int y, int radius) = 0;

protected:
    ~IByCircleFilter() = default;
};

} // namespace UniFilter
