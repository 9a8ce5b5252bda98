#include "carto/layers/StyleDynamicLayerView.h"

#include "carto/layers/LayerProxies.h"
#include "carto/layers/Selection.h"
#include "carto/layers/StaticLayerView.h"

#include <boost/bind/bind.hpp>

namespace Carto {

StyleDynamicLayerView::StyleDynamicLayerView(IDynamicLayerPrivate& owner, IViewport* viewport, IStyleLayerHost* host,
                                             const boost::shared_ptr<IStyleLayerSublayer>& sublayer,
                                             const boost::shared_ptr<tme::tmrender::IProject>& next)
    : IStyleDynamicLayerView(&owner), viewport_(viewport), host_(host), sublayer_(sublayer),
      selections_(boost::bind(&StyleDynamicLayerView::set_selection_view, this, boost::placeholders::_1,
                              boost::placeholders::_2),
                  boost::bind(&StyleDynamicLayerView::change_selection_view, this, boost::placeholders::_1,
                              boost::placeholders::_2),
                  boost::bind(&StyleDynamicLayerView::remove_selection_view, this, boost::placeholders::_1))
{
    host_->insert_project(sublayer_->project(), next);
    for (unsigned bit : {1u, 2u, 4u, 8u})
        rebuildGroups_[bit];
}

StyleDynamicLayerView::~StyleDynamicLayerView()
{
    if (!objects_.empty())
        redraw_if_shown();
    host_->remove_project(sublayer_->project());
}

void StyleDynamicLayerView::redraw_if_shown()
{
    if (sublayer_->is_shown())
        host_->request_redraw();
}

tme::tmrender::SceneNodePtr StyleDynamicLayerView::build(Entry& entry)
{
    return entry.recipe->build_scene_node(*viewport_, sublayer_->identify_number());
}

void StyleDynamicLayerView::add_object(const boost::shared_ptr<IDynamicObject>& object)
{
    if (!object)
        return;
    const unsigned id = object->id();
    Entry& entry = objects_[id];
    if (entry.node)
        sublayer_->remove_node(entry.node);
    entry.recipe = object->private_part()->create_view();
    entry.node = build(entry);
    if (entry.node)
        sublayer_->add_node(entry.node);
    for (auto& group : rebuildGroups_)
        if (entry.recipe->rebuild_mask() & group.first)
            group.second.insert(id);
    redraw_if_shown();
}

void StyleDynamicLayerView::remove_object(unsigned id)
{
    const auto entry = objects_.find(id);
    if (entry == objects_.end())
        return;
    for (auto& group : rebuildGroups_)
        group.second.erase(id);
    if (entry->second.node)
        sublayer_->remove_node(entry->second.node);
    objects_.erase(entry);
    redraw_if_shown();
}

void StyleDynamicLayerView::clear_objects()
{
    if (objects_.empty())
        return;
    sublayer_->remove_all_nodes();
    for (auto& group : rebuildGroups_)
        group.second.clear();
    objects_.clear();
    redraw_if_shown();
}

void StyleDynamicLayerView::viewport_changed(ViewportChangeType change)
{
    const auto group = rebuildGroups_.find(static_cast<unsigned>(change));
    if (group == rebuildGroups_.end() || group->second.empty())
        return;
    for (unsigned id : group->second) {
        Entry& entry = objects_.at(id);
        const tme::tmrender::SceneNodePtr node = build(entry);
        if (entry.node)
            sublayer_->remove_node(entry.node);
        entry.node = node;
        if (node)
            sublayer_->add_node(node);
        if (marked_.count(id)) {
            sublayer_->remove_selection_mark(id);
            if (const ISelectionView* shown = selections_.shown_view(id))
                set_selection_view(id, shown);
        }
    }
    redraw_if_shown();
}

void StyleDynamicLayerView::add_selection(const ISelectionView* view, const boost::shared_ptr<IObjectProxy>& object)
{
    if (!object)
        return;
    marked_.insert(object->id());
    selections_.add(view, object->id());
}

void StyleDynamicLayerView::set_selection_view(unsigned id, const ISelectionView* view)
{
    const auto entry = objects_.find(id);
    if (entry == objects_.end())
        return; // nothing drawn for it here
    const tme::tmrender::SceneNodePtr mark = build(entry->second);
    if (mark)
        sublayer_->add_selection_mark(id, mark, premultiplied_selection_color(view->color()));
}

void StyleDynamicLayerView::change_selection_view(unsigned id, const ISelectionView* view)
{
    sublayer_->remove_selection_mark(id);
    set_selection_view(id, view);
}

void StyleDynamicLayerView::remove_selection_view(unsigned id)
{
    marked_.erase(id);
    sublayer_->remove_selection_mark(id);
}

void StyleDynamicLayerView::set_visible(bool visible)
{
    if (visibility_override)
        visible = *visibility_override;
    if (sublayer_->is_shown() == visible)
        return;
    sublayer_->set_shown(visible);
    if (!objects_.empty())
        host_->request_redraw();
}

void StyleDynamicLayerView::set_scale_range(DeviceType, const boost::optional<ScaleRange>&)
{
    // The style's sublayer takes no optional range.
}

void StyleDynamicLayerView::set_device_scale_range(DeviceType device, const ScaleRange& range)
{
    if (device == host_->host_device_type())
        sublayer_->set_scale_range(range);
}

} // namespace Carto
