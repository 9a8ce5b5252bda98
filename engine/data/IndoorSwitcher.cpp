#include "engine/data/IndoorSwitcher.h"

#include "engine/construction/SharedPlanLoadProgress.h"
#include "engine/data/IndoorMappingSection.h"
#include "engine/data/LoadingTaskManager.h"
#include "engine/data/PartMappingSections.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/animators/IAnimator.h"
#include "engine/scene/CPlanSceneNode.h"
#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/IGraphicsSceneNode.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>

namespace tme {
namespace tmrender {

using boost::placeholders::_1;

struct IndoorSwitcher::SceneInfo
{
    bool master_plans_enabled = false;
    bool detail_plans_enabled = false;
    bool plan_flag_restore_pending = false;
    std::unordered_map<std::uint32_t, std::vector<BasePlanID>> shown_objects;
    boost::optional<PlanID> current_plan;
    boost::optional<PlanID> requested_plan;
    std::vector<SublayerId> active_master_sublayers;
    std::vector<SublayerId> active_detail_sublayers;
    SublayerList ordinal_source_sublayers;
    SublayerList master_plan_sublayers;
    SublayerList detail_plan_sublayers;
    SublayerList indoor_sublayers;
};

IndoorSwitcher::IndoorSwitcher() : scene_info_(boost::make_shared<SceneInfo>()) {}
IndoorSwitcher::~IndoorSwitcher() = default;

void IndoorSwitcher::add_data_source(std::uint32_t source, const SectionProvider& sections)
{
    if (sources_.count(source))
        return;
    SourceInfo info;
    info.indoor_section = sections.getIndoorSection();
    info.references_section = sections.getReferencesSection();
    const auto originals = sections.getOriginalToPartSection();
    if (info.indoor_section && info.references_section && originals) {
        std::vector<BasePlanID> refs;
        for (const auto& plan : info.indoor_section->get_plan_extents()) {
            refs.push_back(plan.plan);
            const auto& items = info.indoor_section->get_plan_links(plan.plan);
            refs.insert(refs.end(), items.begin(), items.end());
        }
        const ReferencesSection& references = *info.references_section;
        for (const BasePlanID& ref : refs) {
            if (ref.layer == 0 || ref.layer > references.layerCount())
                continue; // names no layer of this block
            for (const auto& sublayer : references.layerAt(ref.layer - 1).sublayers)
                if (originals->original_id_range(sublayer.index).contains(ref.object))
                    info.ordinal_source_sublayer_ids.insert(sublayer.index);
        }
    }
    sources_.emplace(source, std::move(info));
}

void IndoorSwitcher::remove_data_source(std::uint32_t source)
{
    sources_.erase(source);
}

const IndoorSwitcher::SourceInfo* IndoorSwitcher::indoor_source(std::uint32_t source) const
{
    const auto found = sources_.find(source);
    return found == sources_.end() || !found->second.indoor_section ? nullptr : &found->second;
}

void IndoorSwitcher::add_or_replace_sublayer(SublayerList& list, const SublayerEntry& entry)
{
    const std::uint32_t id = entry.sublayer->layerId();
    for (SublayerEntry& present : list)
        if (present.source == entry.source && present.sublayer->layerId() == id) {
            present.sublayer = entry.sublayer;
            return;
        }
    list.push_back(entry);
}

void IndoorSwitcher::add_sublayer(std::uint32_t source, const boost::shared_ptr<IIndoorSublayer>& sublayer)
{
    const SourceInfo* info = indoor_source(source);
    if (!info || !sublayer)
        return;
    const std::uint32_t id = sublayer->layerId();
    const SublayerEntry entry{source, sublayer};
    SceneInfo& scene = *scene_info_;
    if (info->indoor_section->is_ordinal_sublayer(id)) {
        add_or_replace_sublayer(scene.detail_plan_sublayers, entry);
        sublayer->setNodePredicate(boost::bind(&IndoorSwitcher::show_current_detail_plan, this, _1));
    } else if (info->indoor_section->is_plan_sublayer(id)) {
        add_or_replace_sublayer(scene.master_plan_sublayers, entry);
        sublayer->setNodePredicate(boost::bind(&IndoorSwitcher::show_current_master_plans, this, source, _1));
    } else if (info->ordinal_source_sublayer_ids.count(id)) {
        add_or_replace_sublayer(scene.ordinal_source_sublayers, entry);
        sublayer->setNodePredicate(boost::bind(&IndoorSwitcher::hide_ordinal_source_objects, this, source, _1));
    }
    add_or_replace_sublayer(scene.indoor_sublayers, entry);
}

void IndoorSwitcher::set_active_sublayers(const std::vector<SublayerId>& ids)
{
    SceneInfo& scene = *scene_info_;
    scene.active_master_sublayers.clear();
    scene.active_detail_sublayers.clear();
    for (const SublayerId& id : ids) {
        const SourceInfo* info = indoor_source(id.data_source);
        if (!info)
            continue;
        if (info->indoor_section->is_plan_sublayer(id.sublayer))
            scene.active_master_sublayers.push_back(id);
        else if (info->indoor_section->is_ordinal_sublayer(id.sublayer))
            scene.active_detail_sublayers.push_back(id);
    }
}

void IndoorSwitcher::set_plan_modes(bool masterPlans, bool detailPlans)
{
    scene_info_->master_plans_enabled = masterPlans;
    scene_info_->detail_plans_enabled = detailPlans;
    scene_info_->plan_flag_restore_pending = false;
}

void IndoorSwitcher::disable_plan_modes()
{
    scene_info_->plan_flag_restore_pending = true;
    scene_info_->master_plans_enabled = false;
    scene_info_->detail_plans_enabled = false;
}

void IndoorSwitcher::set_requested_plan(const boost::optional<PlanID>& plan)
{
    scene_info_->requested_plan = plan;
}

const boost::optional<PlanID>& IndoorSwitcher::current_plan() const
{
    return scene_info_->current_plan;
}

std::vector<BasePlanID> IndoorSwitcher::shown_objects(std::uint32_t source) const
{
    const auto found = scene_info_->shown_objects.find(source);
    return found == scene_info_->shown_objects.end() ? std::vector<BasePlanID>() : found->second;
}

void IndoorSwitcher::set_indoor_plan_flag(bool flag)
{
    for (const SublayerEntry& entry : scene_info_->indoor_sublayers)
        entry.sublayer->setIndoorPlanFlag(flag);
}

void IndoorSwitcher::update(const tmmath::rect2i& view)
{
    SceneInfo& scene = *scene_info_;
    if (scene.master_plans_enabled)
        update_visible_plans(view);
    else
        scene.shown_objects.clear();
    if (scene.detail_plans_enabled) {
        switch_plan();
    } else if (scene.current_plan || scene.plan_flag_restore_pending) {
        scene.current_plan = boost::none;
        set_indoor_plan_flag(true);
        scene.plan_flag_restore_pending = false;
    }
    for (const SublayerEntry& entry : scene.detail_plan_sublayers)
        entry.sublayer->visitNodes(boost::bind(&IndoorSwitcher::show_current_detail_plan, this, _1));
    for (const SublayerEntry& entry : scene.master_plan_sublayers)
        entry.sublayer->visitNodes(boost::bind(&IndoorSwitcher::show_current_master_plans, this, entry.source, _1));
    for (const SublayerEntry& entry : scene.ordinal_source_sublayers)
        entry.sublayer->visitNodes(
            boost::bind(&IndoorSwitcher::hide_ordinal_source_objects, this, entry.source, _1));
}

void IndoorSwitcher::update_visible_plans(const tmmath::rect2i& view)
{
    SceneInfo& scene = *scene_info_;
    std::map<std::uint32_t, std::vector<BasePlanID>> plans;
    for (const SublayerId& id : scene.active_master_sublayers) {
        const SourceInfo* info = indoor_source(id.data_source);
        if (info && !plans.count(id.data_source))
            plans[id.data_source] = select_plans_in_rects(info->indoor_section->get_plan_extents(), {view});
    }
    for (const SublayerId& id : scene.active_master_sublayers) {
        const SourceInfo* info = indoor_source(id.data_source);
        if (!info)
            continue;
        const auto progress = info->indoor_section->get_load_progress();
        std::vector<BasePlanID>& list = plans[id.data_source];
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const BasePlanID& plan) {
                                      return progress && !progress->is_complete(id.sublayer, PlanID(plan));
                                  }),
                   list.end());
    }
    scene.shown_objects.clear();
    for (const auto& source : plans) {
        std::vector<BasePlanID>& shown = scene.shown_objects[source.first];
        shown = source.second;
        const SourceInfo* info = indoor_source(source.first);
        for (const BasePlanID& plan : source.second) {
            const auto& items = info->indoor_section->get_plan_links(plan);
            shown.insert(shown.end(), items.begin(), items.end());
        }
        std::sort(shown.begin(), shown.end());
    }
}

void IndoorSwitcher::switch_plan()
{
    SceneInfo& scene = *scene_info_;
    if (!scene.requested_plan) {
        if (scene.current_plan) {
            scene.current_plan = boost::none;
            set_indoor_plan_flag(true);
        }
        return;
    }
    // The current plan's objects join the shown ones on every frame, not only on the frame of
    // the switch: the shown list is rebuilt each frame.
    if (scene.current_plan && *scene.current_plan == *scene.requested_plan) {
        add_current_plan_objects();
        return;
    }
    bool complete = true;
    for (const SublayerId& id : scene.active_detail_sublayers) {
        const SourceInfo* info = indoor_source(id.data_source);
        const auto progress = info ? info->indoor_section->get_load_progress() : nullptr;
        if (progress && !progress->is_complete(id.sublayer, *scene.requested_plan))
            complete = false;
    }
    if (complete) {
        if (!scene.current_plan)
            set_indoor_plan_flag(false);
        scene.current_plan = scene.requested_plan;
    }
    add_current_plan_objects();
}

void IndoorSwitcher::add_current_plan_objects()
{
    SceneInfo& scene = *scene_info_;
    if (!scene.current_plan)
        return;
    const BasePlanID& building = scene.current_plan->get_base();
    for (auto& source : scene.shown_objects) {
        const SourceInfo* info = indoor_source(source.first);
        if (info) {
            const auto& items = info->indoor_section->get_plan_links(building);
            source.second.insert(source.second.end(), items.begin(), items.end());
        }
        source.second.push_back(building);
        std::sort(source.second.begin(), source.second.end());
    }
}

bool IndoorSwitcher::is_shown(std::uint32_t source, const BasePlanID& ref) const
{
    const auto found = scene_info_->shown_objects.find(source);
    return found != scene_info_->shown_objects.end() &&
           std::find(found->second.begin(), found->second.end(), ref) != found->second.end();
}

void IndoorSwitcher::notify_node_shown(ISceneNode* node)
{
    // The material above a node dispatches to its subtree and carries the animated part.
    ISceneNode* dispatcher = node->findMaterialNode();
    IAnimatedSceneNode* animated = dispatcher ? dispatcher->getAnimatedNode() : nullptr;
    if (!animated || (node->typeCode() & 0x1) == 0)
        return;
    if (IAnimator* animator = animated->getAnimator())
        animator->restart(animated);
}

void IndoorSwitcher::apply_visibility(ISceneNode* node, bool visible)
{
    const bool hidden = (node->flags & hidden_bit) != 0;
    if (hidden == !visible)
        return;
    if (visible)
        notify_node_shown(node);
    node->markChangedUpwards();
    if (visible)
        node->flags &= ~hidden_bit;
    else
        node->flags |= hidden_bit;
}

bool IndoorSwitcher::show_current_detail_plan(ISceneNode* node)
{
    if (node->typeCode() != CPlanSceneNode::type_code)
        return true;
    const auto& current = scene_info_->current_plan;
    apply_visibility(node, current && *current == static_cast<CPlanSceneNode*>(node)->planKey());
    return false;
}

bool IndoorSwitcher::show_current_master_plans(std::uint32_t source, ISceneNode* node)
{
    if (node->typeCode() != CPlanSceneNode::type_code)
        return true;
    const BasePlanID& building = static_cast<CPlanSceneNode*>(node)->planKey().get_base();
    const auto& current = scene_info_->current_plan;
    const bool replacedByFloor = current && current->get_base() == building;
    apply_visibility(node, !replacedByFloor && is_shown(source, building));
    return false;
}

bool IndoorSwitcher::hide_ordinal_source_objects(std::uint32_t source, ISceneNode* node)
{
    const IGraphicsSceneNode* identified = identified_node(node);
    if (!identified)
        return true;
    const auto found = sources_.find(source);
    if (found == sources_.end() || !found->second.references_section)
        return false;
    const ReferencesSection& references = *found->second.references_section;
    const std::uint32_t sublayer = identified->getObjectSubId();
    if (sublayer >= references.sublayerCount())
        return false; // a sublayer this block does not have: left as it is
    const BasePlanID ref(references.sublayerAt(sublayer).layer + 1, identified->getObjectId());
    apply_visibility(node, !is_shown(source, ref));
    return false;
}

} // namespace tmrender
} // namespace tme
