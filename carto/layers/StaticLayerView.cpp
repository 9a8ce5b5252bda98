#include "carto/layers/StaticLayerView.h"

#include "carto/layers/LayerProxies.h"
#include "carto/layers/Selection.h"

#include "engine/data/IProjectPart.h"
#include "engine/data/IdRangeTree.h"

#include <boost/bind/bind.hpp>

namespace Carto {

boost::optional<std::int32_t> premultiplied_selection_color(const boost::optional<std::uint32_t>& color)
{
    const boost::optional<std::uint32_t> premultiplied = premultiply_color(color);
    if (!premultiplied)
        return boost::none;
    return static_cast<std::int32_t>(*premultiplied);
}

GeometryNodeBuilder geometry_node_builder()
{
    return [](const GeometryPtr& geometry, const ComplexIdInternal& id) {
        return geometry ? build_geometry_node(*geometry, id) : tme::tmrender::SceneNodePtr();
    };
}

StaticLayerView::StaticLayerView(const std::vector<boost::shared_ptr<tme::tmrender::IProjectPart>>& sublayers,
                                 const boost::function<void()>& redraw, const GeometryNodeBuilder& build_mark)
    : sublayers_(sublayers), redraw_(redraw), buildMark_(build_mark),
      selections_(boost::bind(&StaticLayerView::set_selection_view, this, boost::placeholders::_1,
                              boost::placeholders::_2),
                  boost::bind(&StaticLayerView::change_selection_view, this, boost::placeholders::_1,
                              boost::placeholders::_2),
                  boost::bind(&StaticLayerView::remove_selection_view, this, boost::placeholders::_1))
{
}

void StaticLayerView::add_selection(const ISelectionView* view, const boost::shared_ptr<IObjectProxy>& object)
{
    if (!object)
        return;
    const unsigned id = object->id();
    if (!selected_.count(id)) {
        SelectedObject entry;
        for (const auto& sublayer : sublayers_)
            if (sublayer->objectFilter().contains(id)) {
                entry.sublayer = sublayer;
                break;
            }
        entry.geometry = object->geometry();
        selected_.emplace(id, entry);
    }
    selections_.add(view, id);
}

void StaticLayerView::remove_selection(const ISelectionView* view, unsigned object)
{
    selections_.remove(view, object);
}

void StaticLayerView::remove_all_selections(const ISelectionView* view)
{
    selections_.remove_all(view);
}

void StaticLayerView::update_selection(const ISelectionView* view)
{
    selections_.update(view);
}

void StaticLayerView::set_selection_view(unsigned object, const ISelectionView* view)
{
    const auto entry = selected_.find(object);
    // An object no sublayer holds, or one without a shape, has nowhere and nothing to mark.
    if (entry == selected_.end() || !entry->second.sublayer || !entry->second.geometry || !buildMark_)
        return;
    const tme::tmrender::SceneNodePtr mark =
        buildMark_(entry->second.geometry, ComplexIdInternal{entry->second.sublayer->layerId(), object});
    if (!mark)
        return;
    entry->second.sublayer->setSelection(object, mark, premultiplied_selection_color(view->color()));
}

void StaticLayerView::change_selection_view(unsigned object, const ISelectionView* view)
{
    const auto entry = selected_.find(object);
    if (entry != selected_.end() && entry->second.sublayer)
        entry->second.sublayer->removeSelection(object);
    set_selection_view(object, view);
}

void StaticLayerView::remove_selection_view(unsigned object)
{
    const auto entry = selected_.find(object);
    if (entry == selected_.end())
        return;
    if (entry->second.sublayer)
        entry->second.sublayer->removeSelection(object);
    selected_.erase(entry);
}

bool StaticLayerView::is_visible() const
{
    for (const auto& sublayer : sublayers_)
        if (sublayer->isEnabled())
            return true;
    return false;
}

void StaticLayerView::set_visible(bool visible)
{
    if (visibility_override)
        visible = *visibility_override;
    bool changed = false;
    for (const auto& sublayer : sublayers_)
        if (sublayer->isEnabled() != visible) {
            sublayer->setEnabled(visible);
            changed = true;
        }
    if (changed && redraw_)
        redraw_();
}

} // namespace Carto
