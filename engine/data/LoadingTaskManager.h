#pragma once

#include "engine/data/LoadingTypes.h"

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <vector>

namespace tme {
namespace tmrender {

class IndoorMappingSection;
class ILoadingSublayer;
class ISceneConstruction;

// One loadable sublayer of a city with its loading priority (lower loads first).
struct LoadingSublayerRecord
{
    SublayerId id;
    boost::shared_ptr<ILoadingSublayer> sublayer;
    std::uint32_t loading_priority = 0;

    LoadingSublayerRecord(const SublayerId& sublayerId, const boost::shared_ptr<ILoadingSublayer>& tree,
                          std::uint32_t priority)
        : id(sublayerId), sublayer(tree), loading_priority(priority)
    {
    }
};

// The plans of `extents` whose rectangle meets at least one of `rects` (edges included), in
// list order, each once.
template <typename Extent>
std::vector<BasePlanID> select_plans_in_rects(const std::vector<Extent>& extents, const std::vector<tmmath::rect2i>& rects)
{
    std::vector<BasePlanID> selected;
    for (const Extent& extent : extents) {
        const tmmath::rect2i bounds{extent.minX, extent.minY, extent.maxX, extent.maxY};
        const bool meets = std::any_of(rects.begin(), rects.end(), [&](const tmmath::rect2i& rect) {
            return rect.minX <= bounds.maxX && rect.minY <= bounds.maxY && rect.maxX >= bounds.minX &&
                   rect.maxY >= bounds.minY;
        });
        if (meets && std::find(selected.begin(), selected.end(), extent.plan) == selected.end())
            selected.push_back(extent.plan);
    }
    return selected;
}

// The geometry loader's table of loadable sublayers, all cities in one list sorted by loading
// priority (stable). Used only on the loader thread; no lock of its own.
class LoadingTaskManager
{
public:
    // Appends the city's records and keeps its indoor section (a first registration's stays).
    void register_data_source(std::uint32_t id, const std::list<LoadingSublayerRecord>& records,
                              const boost::shared_ptr<IndoorMappingSection>& section);
    void unregister_data_source(std::uint32_t id);

    // Throws std::runtime_error "LoadingTaskManager::add_loaded_geometry: invalid layer ID" for an
    // unknown sublayer.
    void add_loaded_geometry(const SublayerId& id, RTreeNode* node, const boost::shared_ptr<ISceneConstruction>& geometry);
    // Throw std::runtime_error "LoadingTaskManager::purge_loaded_geometry: invalid layer index" for
    // an unknown sublayer.
    void purge_loaded_geometry(const SublayerId& id, const std::vector<tmmath::rect2i>& keepRects);
    void purge_loaded_geometry(const SublayerId& id);

    // The tasks the parameters call for, grouped by sublayer in ascending loading priority. Scene 0
    // takes every scene's items, another id only that scene's. Each city's sublayers get the plans
    // of that city's indoor section that the city's view rectangles meet.
    std::deque<NodeLoadingTask> get_loading_tasks(const LoadingParams& params, std::uint32_t scene = 0) const;

    std::size_t record_count() const { return records_.size(); }
    const std::list<LoadingSublayerRecord>& records() const { return records_; }

private:
    const LoadingSublayerRecord* find(const SublayerId& id) const;

    std::list<LoadingSublayerRecord> records_;
    std::map<std::uint32_t, boost::shared_ptr<IndoorMappingSection>> sections_;
};

} // namespace tmrender
} // namespace tme
