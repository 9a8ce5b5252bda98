#pragma once

#include "engine/data/PlanID.h"
#include "engine/io/tmMath.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace tme {
namespace tmrender {

class RTreeNode;

// One sublayer of one city: the city (data source) id and the sublayer index within it. Ordered
// by city id, then sublayer index.
struct SublayerId
{
    std::uint32_t data_source = 0;
    std::uint32_t sublayer = 0;

    SublayerId() = default;
    SublayerId(std::uint32_t source, std::uint32_t index) : data_source(source), sublayer(index) {}

    bool operator==(const SublayerId& other) const
    {
        return data_source == other.data_source && sublayer == other.sublayer;
    }
    bool operator!=(const SublayerId& other) const { return !(*this == other); }
    bool operator<(const SublayerId& other) const
    {
        return data_source < other.data_source || (data_source == other.data_source && sublayer < other.sublayer);
    }
};

// What one scene asks of one sublayer: the rectangle it sees, the larger one whose loaded data it
// keeps, whether to load and keep at all, and the indoor plan it shows.
struct LoadingParamItem
{
    tmmath::rect2i view_rect{0, 0, 0, 0};
    tmmath::rect2i keep_rect{0, 0, 0, 0};
    bool load = false;
    bool keep = false;
    bool has_plan = false;
    PlanID plan;
};

// The loading parameters: per sublayer, per scene id. Made afresh by every loading pass and read,
// shared and unchanged, by the loader thread.
using LoadingParams = std::map<SublayerId, std::map<std::uint32_t, LoadingParamItem>>;
using LoadingParamsPtr = boost::shared_ptr<const LoadingParams>;

// One leaf to load; the leaf lives in its city's tree section and is not owned.
struct NodeLoadingTask
{
    SublayerId sublayer;
    RTreeNode* node = nullptr;
    PlanID plan;

    NodeLoadingTask(std::uint32_t source, std::uint32_t index, RTreeNode* leaf) : sublayer(source, index), node(leaf) {}
    NodeLoadingTask(std::uint32_t source, std::uint32_t index, RTreeNode* leaf, const PlanID& id)
        : sublayer(source, index), node(leaf), plan(id)
    {
    }
};

// What one sublayer is asked to load, merged over the scenes that load it.
struct SublayerLoadingRequest
{
    std::vector<tmmath::rect2i> view_rects;
    std::vector<tmmath::rect2i> keep_rects;
    bool load = false;
    bool keep = false;
    std::vector<PlanID> plans;

    void add(const LoadingParamItem& item)
    {
        view_rects.push_back(item.view_rect);
        keep_rects.push_back(item.keep_rect);
        load = load || item.load;
        keep = keep || item.keep;
        if (item.has_plan)
            plans.push_back(item.plan);
    }
    // One plan with no ordinal per base, in the given order.
    void add_plans(const std::vector<BasePlanID>& bases)
    {
        plans.reserve(plans.size() + bases.size());
        for (const BasePlanID& base : bases)
            plans.emplace_back(base);
    }
};

} // namespace tmrender
} // namespace tme
