#include "carto/view/LayerViewRegistry.h"

#include "carto/view/ViewportLayerProxy.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Carto {

namespace {

bool listed(const std::vector<std::wstring>& names, const std::wstring& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

LayerViewRegistry::LayerViewRegistry(const std::vector<std::wstring>& shownLayers,
                                     const std::vector<std::wstring>& hiddenLayers)
    : shown_(shownLayers), hidden_(hiddenLayers)
{
}

bool LayerViewRegistry::add_layer_view(std::uint32_t id, const std::wstring& name,
                                       const boost::shared_ptr<ILayerView>& view)
{
    if (listed(shown_, name)) {
        view->visibility_override = true;
        view->set_visible(true);
    }
    if (listed(hidden_, name)) {
        view->visibility_override = false;
        view->set_visible(false);
    }
    if (byId_.count(id) || idByName_.count(name))
        return false;
    byId_.emplace(id, Entry{name, view});
    idByName_.emplace(name, id);
    return true;
}

void LayerViewRegistry::remove_layer_view(std::uint32_t id)
{
    const auto entry = byId_.find(id);
    if (entry == byId_.end())
        return;
    idByName_.erase(entry->second.name);
    byId_.erase(entry);
}

void LayerViewRegistry::clear_layer_views()
{
    byId_.clear();
    idByName_.clear();
}

boost::shared_ptr<IViewportLayerProxy> LayerViewRegistry::layer_by_id(std::uint32_t id) const
{
    const auto entry = byId_.find(id);
    if (entry == byId_.end())
        return {};
    return boost::make_shared<ViewportLayerProxy>(entry->second.view);
}

boost::shared_ptr<IViewportLayerProxy> LayerViewRegistry::layer_by_name(const std::wstring& name) const
{
    const auto id = idByName_.find(name);
    return id == idByName_.end() ? boost::shared_ptr<IViewportLayerProxy>() : layer_by_id(id->second);
}

void LayerViewRegistry::for_each_dynamic(const boost::function<void(IDynamicLayerView&)>& visit) const
{
    // A view may leave the registry while it is told.
    std::vector<boost::shared_ptr<ILayerView>> views;
    for (const auto& entry : byId_)
        if (entry.second.view->is_dynamic())
            views.push_back(entry.second.view);
    for (const auto& view : views)
        visit(static_cast<IDynamicLayerView&>(*view));
}

void LayerViewRegistry::viewport_changed(ViewportChangeType change) const
{
    for_each_dynamic([change](IDynamicLayerView& view) { view.viewport_changed(change); });
}

bool ViewportLayerProxy::is_valid() const
{
    return !view_.expired();
}

bool ViewportLayerProxy::is_visible() const
{
    const auto view = view_.lock();
    return view && view->is_visible();
}

void ViewportLayerProxy::set_visible(bool visible)
{
    const auto view = view_.lock();
    if (view && !view->visibility_override)
        view->set_visible(visible);
}

void ViewportLayerProxy::add_selection(const ISelectionView* selection, const boost::shared_ptr<IObjectProxy>& object)
{
    if (const auto view = view_.lock())
        view->add_selection(selection, object);
}

void ViewportLayerProxy::remove_selection(const ISelectionView* selection, unsigned object)
{
    if (const auto view = view_.lock())
        view->remove_selection(selection, object);
}

void ViewportLayerProxy::remove_all_selections(const ISelectionView* selection)
{
    if (const auto view = view_.lock())
        view->remove_all_selections(selection);
}

void ViewportLayerProxy::update_selection(const ISelectionView* selection)
{
    if (const auto view = view_.lock())
        view->update_selection(selection);
}

} // namespace Carto
