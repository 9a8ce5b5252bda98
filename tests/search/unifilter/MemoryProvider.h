#pragma once

#include "search/unifilter/IDataProvider.h"
#include "search/unifilter/IFilter.h"
#include "search/unifilter/IStopper.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace TestSupport {

// Map points of objects by (table, id), held in memory. Its cursor visits the entities in
// (table, row, index) order like the loaders over a city file, and gives a null point to an
// object it does not know.
class MemoryCoordinatesLoader : public UniFilter::ICoordinatesLoader
{
public:
    class Cursor final : public UniFilter::IDataCursor<UniFilter::IntPoint*>
    {
    public:
        UniFilter::IntPoint* Value() override { return has_value ? &point : nullptr; }
        int Index() const override { return step < 0 ? -1 : std::get<2>(entries[static_cast<std::size_t>(step)]); }
        bool Next() override
        {
            has_value = false;
            if (step + 1 >= static_cast<int>(entries.size()))
                return false;
            ++step;
            const auto& entry = entries[static_cast<std::size_t>(step)];
            const auto found = points->find({std::get<0>(entry), std::get<1>(entry)});
            if (found != points->end()) {
                point = found->second;
                has_value = true;
            }
            return true;
        }

        const std::map<std::pair<int, std::int64_t>, UniFilter::IntPoint>* points = nullptr;
        std::vector<std::tuple<int, std::int64_t, int>> entries;
        int step = -1;
        UniFilter::IntPoint point;
        bool has_value = false;
    };

    std::string GetName() const override { return UniFilter::c_coordinates_loader_id; }

    boost::shared_ptr<UniFilter::IDataCursor<UniFilter::IntPoint*>>
    CreateCursor(const std::vector<UniFilter::Entity*>& entities) override
    {
        ++cursors_made;
        if (closed)
            return {};
        auto cursor = boost::make_shared<Cursor>();
        cursor->points = &points;
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (entities[i] != nullptr)
                cursor->entries.emplace_back(entities[i]->table, entities[i]->id, static_cast<int>(i));
        std::sort(cursor->entries.begin(), cursor->entries.end());
        return cursor;
    }

    std::map<std::pair<int, std::int64_t>, UniFilter::IntPoint> points;
    bool closed = false;
    int cursors_made = 0;
};

// A data provider over loaders made in the test.
class MemoryProvider : public UniFilter::IDataProvider
{
public:
    UniFilter::ILoader* GetLoader(const std::string& name) override
    {
        const auto found = loaders.find(name);
        return found == loaders.end() ? nullptr : found->second.get();
    }
    bool HasLoader(const std::string& name) override { return loaders.count(name) != 0; }

    void Add(const boost::shared_ptr<UniFilter::ILoader>& loader) { loaders[loader->GetName()] = loader; }

    std::map<std::string, boost::shared_ptr<UniFilter::ILoader>> loaders;
};

// Says stop once it has been asked `polls_before_stop` times.
class CountingStopper : public UniFilter::IStopper
{
public:
    explicit CountingStopper(int polls_before_stop) : left(polls_before_stop) {}
    bool IsStopped() const override { return left-- <= 0; }

    mutable int left;
};

// The ids of the switches of a switch filter's first group, in order; only those on on request.
inline std::vector<std::string> SwitchIds(const UniFilter::ISwitchFilter& filter, bool on_only = false)
{
    std::vector<std::string> ids;
    for (const auto& item : filter.GetSwitchGroups().front()->switches)
        if (!on_only || item->IsOn())
            ids.push_back(item->GetId());
    return ids;
}

// Sets every switch of that id in the filter's first group.
inline void SetSwitches(const UniFilter::ISwitchFilter& filter, const std::string& id, bool on)
{
    for (const auto& item : filter.GetSwitchGroups().front()->switches)
        if (item->GetId() == id)
            item->SetOn(on);
}

// The ids a filter keeps of a copy of `entities`, in order; the stopper says stop after `polls`.
inline std::vector<std::int64_t> KeptIds(UniFilter::IFilter& filter, const std::vector<UniFilter::Entity*>& entities,
                                         UniFilter::IDataProvider* provider, int polls)
{
    std::vector<UniFilter::Entity*> copy = entities;
    filter.Apply(copy, provider, boost::make_shared<CountingStopper>(polls));
    std::vector<std::int64_t> kept;
    for (const auto* entity : copy)
        if (entity != nullptr)
            kept.push_back(entity->id);
    return kept;
}

} // namespace TestSupport
