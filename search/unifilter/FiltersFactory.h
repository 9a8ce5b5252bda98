#pragma once

#include "search/unifilter/IFilter.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace UniFilter {

class FilterList;

// One wanted filter of a request: its id, the order number it receives, and flags.
struct FilterSpec
{
    // Created first and applied to the request's entities before the other filters are created,
    // so that they offer only what the survivors have.
    static const int ApplyFirst = 1;

    std::string id;
    int order = 0;
    int flags = 0;
};

// A request for filters and the values they take at creation.
struct FilterListParams
{
    // The wanted filters in request order; ignored while use_all_filters is set.
    std::vector<FilterSpec> filters;
    // The objects the filters will work on; may be null.
    boost::shared_ptr<std::vector<Entity*>> entities;
    // One filter of every registered class, in registration order.
    bool use_all_filters = true;
    // Switch filters offer every value that occurs, not only those some objects lack.
    bool list_all_values = false;
    // The reference time of time-based filters (local seconds).
    std::int64_t time = 0;
    int circle_x = 0;
    int circle_y = 0;
    int circle_radius = 0;
};

// One per filter class. CreateFilter returns null when the class has nothing to offer for the
// request's entities.
class IFilterDescriptor
{
public:
    virtual ~IFilterDescriptor() = default;
    virtual boost::shared_ptr<IFilter> CreateFilter(const boost::shared_ptr<IDataProvider>& provider,
                                                    const FilterListParams& params) = 0;
    virtual std::string GetId() const = 0;
    // A second name; empty for every descriptor the factory registers.
    virtual std::string GetName() const = 0;
    virtual int GetType() const = 0;
};

namespace Impl {

// The descriptor of filter class F, which provides c_filter_id, c_filter_type and
// Create(IDataProvider*, IFilterDescriptor*, const FilterListParams&).
template <typename F>
class GenericFilterDescriptor : public IFilterDescriptor
{
public:
    boost::shared_ptr<IFilter> CreateFilter(const boost::shared_ptr<IDataProvider>& provider,
                                            const FilterListParams& params) override
    {
        return F::Create(provider.get(), this, params);
    }
    std::string GetId() const override { return id; }
    std::string GetName() const override { return name; }
    int GetType() const override { return F::c_filter_type; }

private:
    const std::string id = F::c_filter_id;
    const std::string name;
};

} // namespace Impl

// Knows every filter class through its descriptor and builds filters and filter lists.
// Immutable after construction, so any thread may use it at once.
class FiltersFactory
{
public:
    FiltersFactory();
    virtual ~FiltersFactory();

    // Appends the descriptor and makes it the one found under its id.
    void Register(const boost::shared_ptr<IFilterDescriptor>& descriptor);
    // A filter of class `id` made with default parameters; null for an unknown id.
    boost::shared_ptr<IFilter> CreateFilter(const std::string& id, const boost::shared_ptr<IDataProvider>& provider);
    // The filters the request asks for, each made over the entities that the active apply-first
    // filters keep. Unknown and repeated ids are skipped; the caller's entity vector is never
    // changed. Never null; a null stopper never stops.
    boost::shared_ptr<FilterList> CreateFilterList(const boost::shared_ptr<IDataProvider>& provider,
                                                   const FilterListParams& params,
                                                   const boost::shared_ptr<IStopper>& stopper);

    std::vector<boost::shared_ptr<IFilterDescriptor>> descriptors;
    std::map<std::string, boost::shared_ptr<IFilterDescriptor>> by_id;
};

} // namespace UniFilter
