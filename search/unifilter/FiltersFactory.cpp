#include "search/unifilter/FiltersFactory.h"

#include "search/unifilter/BooleanFilters.h"
#include "search/unifilter/DummyStopper.h"
#include "search/unifilter/FilterByCircle.h"
#include "search/unifilter/FilterByRubrics.h"
#include "search/unifilter/FilterExtraAttributes.h"
#include "search/unifilter/FilterGeoCoordinates.h"
#include "search/unifilter/FilterList.h"
#include "search/unifilter/FilterPayment.h"
#include "search/unifilter/FilterTopN.h"
#include "search/unifilter/FilterWorkTime.h"

#include <boost/make_shared.hpp>

#include <set>

namespace UniFilter {
namespace {

struct FilterSlot
{
    boost::shared_ptr<IFilterDescriptor> descriptor;
    int order = 0;
    int flags = 0;
    boost::shared_ptr<IFilter> filter;
};

} // namespace

FiltersFactory::FiltersFactory()
{
    Register(boost::make_shared<Impl::GenericFilterDescriptor<Impl::FilterByCircle>>());
    Register(boost::make_shared<Impl::GenericFilterDescriptor<Impl::FilterExtraAttributes>>());
    Register(boost::make_shared<Impl::GenericFilterDescriptor<Impl::FilterHasSpecialOffers>>());
    Register(boost::make_shared<Impl::GenericFilterDescriptor<Impl::FilterHasWebSite>>());
    Register(boost::make_shared<Impl::GenericFilterDescriptor<Impl::FilterPayment>>());
    Register(boost::make_shared<Impl::GenericFilterDescriptor<Impl::FilterByRubrics>>());
    Register(boost::make_shared<Impl::GenericFilterDescriptor<Impl::FilterWorkTime>>());
    Register(boost::make_shared<Impl::GenericFilterDescriptor<Impl::FilterTopN>>());
    Register(boost::make_shared<Impl::GenericFilterDescriptor<Impl::FilterGeoCoordinates>>());
}

FiltersFactory::~FiltersFactory() = default;

void FiltersFactory::Register(const boost::shared_ptr<IFilterDescriptor>& descriptor)
{
    descriptors.push_back(descriptor);
    if (descriptor)
        by_id[descriptor->GetId()] = descriptor;
}

boost::shared_ptr<IFilter> FiltersFactory::CreateFilter(const std::string& id,
                                                        const boost::shared_ptr<IDataProvider>& provider)
{
    const auto found = by_id.find(id);
    if (found == by_id.end() || !found->second)
        return boost::shared_ptr<IFilter>();
    return found->second->CreateFilter(provider, FilterListParams());
}

boost::shared_ptr<FilterList> FiltersFactory::CreateFilterList(const boost::shared_ptr<IDataProvider>& provider,
                                                               const FilterListParams& params,
                                                               const boost::shared_ptr<IStopper>& stopper)
{
    auto list = boost::make_shared<FilterList>(provider);
    const boost::shared_ptr<IStopper> used = stopper ? stopper : boost::make_shared<Dummy::DummyStopper>();
    FilterListParams working = params;

    std::vector<FilterSlot> plan;
    if (params.use_all_filters) {
        for (const auto& descriptor : descriptors)
            if (descriptor)
                plan.push_back(FilterSlot{descriptor, 0, 0, {}});
    } else {
        std::set<std::string> seen;
        for (const FilterSpec& spec : params.filters) {
            if (!seen.insert(spec.id).second)
                continue;
            const auto found = by_id.find(spec.id);
            if (found != by_id.end() && found->second)
                plan.push_back(FilterSlot{found->second, spec.order, spec.flags, {}});
        }
    }

    // Apply-first filters narrow a copy of the entities, so that the others are made over what
    // they keep.
    if (params.entities) {
        bool copied = false;
        for (FilterSlot& slot : plan) {
            if ((slot.flags & FilterSpec::ApplyFirst) == 0)
                continue;
            slot.filter = slot.descriptor->CreateFilter(provider, params);
            if (!slot.filter || !slot.filter->IsActive())
                continue;
            if (!copied) {
                working.entities = boost::make_shared<std::vector<Entity*>>(*params.entities);
                copied = true;
            }
            slot.filter->Apply(*working.entities, provider.get(), used);
        }
    }

    for (FilterSlot& slot : plan) {
        if ((slot.flags & FilterSpec::ApplyFirst) == 0)
            slot.filter = slot.descriptor->CreateFilter(provider, working);
        if (!slot.filter)
            continue;
        list->filters.push_back(slot.filter);
        slot.filter->SetOrder(slot.order);
    }
    return list;
}

} // namespace UniFilter
