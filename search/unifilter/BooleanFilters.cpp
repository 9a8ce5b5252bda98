#include "search/unifilter/BooleanFilters.h"

#include "search/unifilter/FiltersFactory.h"
#include "search/unifilter/IStopper.h"

#include <boost/make_shared.hpp>

namespace UniFilter {
namespace Impl {
namespace {

const std::string kWebSiteLoaderId = "WebSite";

IDataLoader<bool>* WebSiteLoader(IDataProvider* provider)
{
    return provider != nullptr ? dynamic_cast<IDataLoader<bool>*>(provider->GetLoader(kWebSiteLoaderId)) : nullptr;
}

ISpecialOffersLoader* SpecialOffersLoader(IDataProvider* provider)
{
    return provider != nullptr
               ? dynamic_cast<ISpecialOffersLoader*>(provider->GetLoader(FilterHasSpecialOffers::c_loader_id))
               : nullptr;
}

} // namespace

const char* const FilterHasSpecialOffers::c_filter_id = "HasSpecialOffers";
const char* const FilterHasSpecialOffers::c_loader_id = "SpecialOffers";
const char* const FilterHasWebSite::c_filter_id = "HasWebSite";

void ApplyBoolCursor(std::vector<Entity*>& entities, const boost::shared_ptr<IDataCursor<bool>>& cursor,
                     const boost::shared_ptr<IStopper>& stopper)
{
    if (!cursor)
        return;
    while (cursor->Next()) {
        if (stopper->IsStopped())
            return;
        if (!cursor->Value())
            entities[std::size_t(cursor->Index())] = nullptr;
    }
}

bool CursorSplitsObjects(const boost::shared_ptr<IDataCursor<bool>>& cursor, bool any_yes_suffices)
{
    if (!cursor)
        return false;
    if (any_yes_suffices) {
        while (cursor->Next())
            if (cursor->Value())
                return true;
        return false;
    }
    if (!cursor->Next())
        return false;
    const bool first = cursor->Value();
    while (cursor->Next())
        if (cursor->Value() != first)
            return true;
    return false;
}

boost::shared_ptr<IFilter> FilterHasSpecialOffers::Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                                          const FilterListParams& params)
{
    ISpecialOffersLoader* loader = SpecialOffersLoader(provider);
    if (loader == nullptr)
        return boost::shared_ptr<IFilter>();
    if (params.entities &&
        !CursorSplitsObjects(loader->CreateCursor(*params.entities, params.time), params.list_all_values))
        return boost::shared_ptr<IFilter>();
    return boost::make_shared<FilterHasSpecialOffers>(descriptor, false, 0);
}

void FilterHasSpecialOffers::Apply(std::vector<Entity*>& entities, IDataProvider* provider,
                                   const boost::shared_ptr<IStopper>& stopper)
{
    if (!on)
        return;
    if (ISpecialOffersLoader* loader = SpecialOffersLoader(provider))
        ApplyBoolCursor(entities, loader->CreateCursor(entities, time), stopper);
}

boost::shared_ptr<IFilter> FilterHasSpecialOffers::Clone() const
{
    return boost::make_shared<FilterHasSpecialOffers>(*this);
}

void FilterHasSpecialOffers::MergeFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* same = dynamic_cast<const FilterHasSpecialOffers*>(other.get()))
        SetOn(same->IsOn());
}

void FilterHasSpecialOffers::CopyStatesFrom(const boost::shared_ptr<IFilter>& other)
{
    MergeFrom(other);
}

boost::shared_ptr<IFilter> FilterHasWebSite::Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                                    const FilterListParams& params)
{
    IDataLoader<bool>* loader = WebSiteLoader(provider);
    if (loader == nullptr)
        return boost::shared_ptr<IFilter>();
    if (!params.entities)
        return boost::make_shared<FilterHasWebSite>(descriptor, true);
    if (!CursorSplitsObjects(loader->CreateCursor(*params.entities), params.list_all_values))
        return boost::shared_ptr<IFilter>();
    return boost::make_shared<FilterHasWebSite>(descriptor, false);
}

void FilterHasWebSite::Apply(std::vector<Entity*>& entities, IDataProvider* provider,
                             const boost::shared_ptr<IStopper>& stopper)
{
    if (!on)
        return;
    if (IDataLoader<bool>* loader = WebSiteLoader(provider))
        ApplyBoolCursor(entities, loader->CreateCursor(entities), stopper);
}

boost::shared_ptr<IFilter> FilterHasWebSite::Clone() const
{
    return boost::make_shared<FilterHasWebSite>(*this);
}

void FilterHasWebSite::MergeFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* same = dynamic_cast<const FilterHasWebSite*>(other.get()))
        SetOn(same->IsOn());
}

void FilterHasWebSite::CopyStatesFrom(const boost::shared_ptr<IFilter>& other)
{
    MergeFrom(other);
}

} // namespace Impl
} // namespace UniFilter
