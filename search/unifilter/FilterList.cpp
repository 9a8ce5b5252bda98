#include "search/unifilter/FilterList.h"

#include "search/unifilter/DummyStopper.h"

#include <boost/make_shared.hpp>

#include <map>

namespace UniFilter {
namespace {

const int kFilterListPtrType = qRegisterMetaType<FilterListPtr>("UniFilter::FilterListPtr");

} // namespace

FilterList::FilterList(const boost::shared_ptr<IDataProvider>& provider) : provider(provider) {}

FilterList::~FilterList() = default;

void FilterList::Apply(QList<int>& ids, int table, const boost::shared_ptr<IStopper>& stopper)
{
    // The entities are reserved once: the pointers below must stay valid.
    std::vector<Entity> entities;
    entities.reserve(static_cast<std::size_t>(ids.size()));
    for (int id : ids)
        entities.push_back(Entity{static_cast<std::int64_t>(id), table});
    std::vector<Entity*> pointers;
    pointers.reserve(entities.size());
    for (Entity& entity : entities)
        pointers.push_back(&entity);

    const boost::shared_ptr<IStopper> used = stopper ? stopper : boost::make_shared<Dummy::DummyStopper>();
    for (const auto& filter : filters) {
        if (pointers.empty())
            break;
        if (filter)
            filter->Apply(pointers, provider.get(), used);
    }

    ids.clear();
    for (const Entity* entity : pointers)
        if (entity != nullptr)
            ids.append(static_cast<int>(static_cast<std::uint32_t>(entity->id)));
}

boost::shared_ptr<IFilter> FindFilter(const FilterListPtr& list, const std::string& id)
{
    if (list)
        for (const auto& filter : list->filters)
            if (filter && filter->GetId() == id)
                return filter;
    return boost::shared_ptr<IFilter>();
}

void FilterList::CopyStatesFrom(const boost::shared_ptr<FilterList>& source)
{
    if (!source || source.get() == this)
        return;
    std::map<std::string, boost::shared_ptr<IFilter>> by_id;
    for (const auto& filter : filters)
        if (filter)
            by_id[filter->GetId()] = filter;
    for (const auto& filter : source->filters) {
        if (!filter)
            continue;
        const auto found = by_id.find(filter->GetId());
        if (found != by_id.end())
            found->second->CopyStatesFrom(filter);
    }
}

} // namespace UniFilter
