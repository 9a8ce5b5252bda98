#include "engine/data/LoadingTaskManager.h"

#include "engine/data/IndoorMappingSection.h"
#include "engine/data/SublayerRTree.h"

#include <algorithm>
#include <stdexcept>

namespace tme {
namespace tmrender {

void LoadingTaskManager::register_data_source(std::uint32_t id, const std::list<LoadingSublayerRecord>& records,
                                              const boost::shared_ptr<IndoorMappingSection>& section)
{
    std::list<LoadingSublayerRecord> added(records);
    records_.splice(records_.end(), added);
    records_.sort([](const LoadingSublayerRecord& a, const LoadingSublayerRecord& b) {
        return a.loading_priority < b.loading_priority;
    });
    sections_.emplace(id, section);
}

void LoadingTaskManager::unregister_data_source(std::uint32_t id)
{
    records_.remove_if([id](const LoadingSublayerRecord& record) { return record.id.data_source == id; });
    sections_.erase(id);
}

const LoadingSublayerRecord* LoadingTaskManager::find(const SublayerId& id) const
{
    for (const LoadingSublayerRecord& record : records_)
        if (record.id == id)
            return &record;
    return nullptr;
}

void LoadingTaskManager::add_loaded_geometry(const SublayerId& id, RTreeNode* node,
                                             const boost::shared_ptr<ISceneConstruction>& geometry)
{
    const LoadingSublayerRecord* record = find(id);
    if (!record)
        throw std::runtime_error("LoadingTaskManager::add_loaded_geometry: invalid layer ID");
    record->sublayer->add_loaded_geometry(node, geometry);
}

void LoadingTaskManager::purge_loaded_geometry(const SublayerId& id, const std::vector<tmmath::rect2i>& keepRects)
{
    const LoadingSublayerRecord* record = find(id);
    if (!record)
        throw std::runtime_error("LoadingTaskManager::purge_loaded_geometry: invalid layer index");
    record->sublayer->purge_loaded_geometry(keepRects);
}

void LoadingTaskManager::purge_loaded_geometry(const SublayerId& id)
{
    const LoadingSublayerRecord* record = find(id);
    if (!record)
        throw std::runtime_error("LoadingTaskManager::purge_loaded_geometry: invalid layer index");
    record->sublayer->purge_loaded_geometry();
}

std::deque<NodeLoadingTask> LoadingTaskManager::get_loading_tasks(const LoadingParams& params, std::uint32_t scene) const
{
    std::deque<NodeLoadingTask> result;
    if (params.empty())
        return result;

    struct Pending
    {
        const LoadingSublayerRecord* record;
        SublayerLoadingRequest request;
    };
    std::vector<Pending> pending; // in list order, so in ascending loading priority
    std::map<ILoadingSublayer*, std::size_t> bySublayer;
    for (const LoadingSublayerRecord& record : records_) {
        const auto entry = params.find(record.id);
        if (entry == params.end())
            continue;
        for (const auto& item : entry->second) {
            if ((scene != 0 && item.first != scene) || !item.second.load)
                continue;
            auto slot = bySublayer.find(record.sublayer.get());
            if (slot == bySublayer.end()) {
                slot = bySublayer.emplace(record.sublayer.get(), pending.size()).first;
                pending.push_back({&record, SublayerLoadingRequest()});
            }
            pending[slot->second].request.add(item.second);
        }
    }

    // Plans are chosen per city, from the view rectangles of that city's own sublayers.
    std::map<std::uint32_t, std::vector<tmmath::rect2i>> cityRects;
    for (const Pending& p : pending) {
        std::vector<tmmath::rect2i>& rects = cityRects[p.record->id.data_source];
        for (const tmmath::rect2i& rect : p.request.view_rects)
            if (std::find(rects.begin(), rects.end(), rect) == rects.end())
                rects.push_back(rect);
    }
    std::map<std::uint32_t, std::vector<BasePlanID>> cityPlans;
    for (const auto& city : cityRects) {
        const auto section = sections_.find(city.first);
        if (section != sections_.end() && section->second)
            cityPlans[city.first] = select_plans_in_rects(section->second->get_plan_extents(), city.second);
    }

    for (Pending& p : pending) {
        const auto plans = cityPlans.find(p.record->id.data_source);
        if (plans != cityPlans.end())
            p.request.add_plans(plans->second);
        std::deque<NodeLoadingTask> tasks = p.record->sublayer->get_loading_tasks(p.request);
        result.insert(result.end(), tasks.begin(), tasks.end());
    }
    return result;
}

} // namespace tmrender
} // namespace tme
