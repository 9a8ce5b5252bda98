#pragma once

#include "engine/data/LoadingTypes.h"
#include "engine/data/MapDataFwd.h"
#include "engine/data/PlanID.h"
#include "engine/scene/ISceneNode.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {

// What the indoor switcher asks of a city sublayer: its id within the city, a predicate it
// applies to the node subtrees it adds later, the indoor plan flag of its stylers, and a walk
// over its content nodes.
class IIndoorSublayer
{
public:
    using NodePredicate = boost::function<bool(ISceneNode*)>;

    virtual ~IIndoorSublayer() = default;
    virtual std::uint32_t layerId() const = 0;
    virtual void setNodePredicate(const NodePredicate& predicate) = 0;
    virtual void setIndoorPlanFlag(bool flag) = 0;
    virtual void visitNodes(const NodePredicate& predicate) = 0;
};

// Decides, per scene, which indoor plans are drawn: whole-building plans that lie in the view
// and are completely loaded, and the requested floor once it is completely loaded; hides the
// outdoor objects a shown plan replaces (hiding bit 0x8). Sublayers, layer numbers and shown
// objects are kept per data source, so two cities never mix; a reference's layer number counts
// from 1 and one outside the source's layers names nothing. Never throws. One thread (the map
// view's).
class IndoorSwitcher
{
public:
    static constexpr std::uint32_t hidden_bit = 0x8;

    IndoorSwitcher();
    ~IndoorSwitcher();

    // A source already registered keeps its record.
    void add_data_source(std::uint32_t source, const SectionProvider& sections);
    void remove_data_source(std::uint32_t source);
    // Files a sublayer of a registered source that has indoor data as a floor-plan, master-plan
    // or plan-source sublayer and gives it that kind's predicate; one with the same id replaces
    // the earlier one. Others are ignored.
    void add_sublayer(std::uint32_t source, const boost::shared_ptr<IIndoorSublayer>& sublayer);
    void set_active_sublayers(const std::vector<SublayerId>& ids);
    void set_plan_modes(bool masterPlans, bool detailPlans);
    // Both modes off; the next update gives the indoor plan flag back once.
    void disable_plan_modes();
    void set_requested_plan(const boost::optional<PlanID>& plan);
    // The per-frame pass over the view's integer bounding rectangle.
    void update(const tmmath::rect2i& view);

    // Node predicates over the nodes of a source's sublayers: true to visit the node's children.
    bool hide_ordinal_source_objects(std::uint32_t source, ISceneNode* node);
    bool show_current_master_plans(std::uint32_t source, ISceneNode* node);
    bool show_current_detail_plan(ISceneNode* node);

    const boost::optional<PlanID>& current_plan() const;
    // The shown references of a source, sorted; empty for an unknown source.
    std::vector<BasePlanID> shown_objects(std::uint32_t source) const;

private:
    struct SourceInfo
    {
        boost::shared_ptr<IndoorMappingSection> indoor_section;
        boost::shared_ptr<ReferencesSection> references_section;
        std::set<std::uint32_t> ordinal_source_sublayer_ids;
    };
    struct SceneInfo;
    struct SublayerEntry
    {
        std::uint32_t source;
        boost::shared_ptr<IIndoorSublayer> sublayer;
    };
    using SublayerList = std::vector<SublayerEntry>;

    const SourceInfo* indoor_source(std::uint32_t source) const;
    void update_visible_plans(const tmmath::rect2i& view);
    void switch_plan();
    void add_current_plan_objects();
    void set_indoor_plan_flag(bool flag);
    bool is_shown(std::uint32_t source, const BasePlanID& ref) const;
    static void add_or_replace_sublayer(SublayerList& list, const SublayerEntry& entry);
    // A node shown again restarts the animation of the material above it.
    static void notify_node_shown(ISceneNode* node);
    static void apply_visibility(ISceneNode* node, bool visible);

    std::unordered_map<std::uint32_t, SourceInfo> sources_;
    boost::shared_ptr<SceneInfo> scene_info_;
};

} // namespace tmrender
} // namespace tme
