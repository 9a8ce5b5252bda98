#include "carto/layers/DynamicLayers.h"

#include <atomic>

namespace Carto {

namespace {

std::atomic<unsigned> g_next_layer_id{1000}; // guarded: atomic

} // namespace

IDynamicLayer::IDynamicLayer(const std::wstring& name, int reserved, int visibility_mode)
    : id_(g_next_layer_id++), name_(name), reserved_(reserved), visibilityMode_(visibility_mode)
{
}

IDynamicLayer::~IDynamicLayer() = default;

DynamicLayerManager::DynamicLayerManager(const LayerCallback& on_layer_added, const LayerCallback& on_layer_removed)
    : onLayerAdded_(on_layer_added), onLayerRemoved_(on_layer_removed)
{
}

DynamicLayerManager::~DynamicLayerManager()
{
    for (const auto& layer : layers_)
        layer->private_part()->detach();
}

boost::shared_ptr<IDynamicLayer> DynamicLayerManager::layer_by_id(unsigned id) const
{
    for (const auto& layer : layers_)
        if (layer->id() == id)
            return layer;
    return {};
}

boost::shared_ptr<IDynamicLayer> DynamicLayerManager::layer_by_name(const std::wstring& name) const
{
    for (const auto& layer : layers_)
        if (layer->name() == name)
            return layer;
    return {};
}

void DynamicLayerManager::insert(const boost::shared_ptr<IDynamicLayer>& layer, DynamicLayerList::iterator position)
{
    const auto node = layers_.insert(position, layer);
    positionIndex_.emplace(layer.get(), node);
}

void DynamicLayerManager::add_layer(const boost::shared_ptr<IDynamicLayer>& layer,
                                    const boost::shared_ptr<IDynamicLayer>& before)
{
    if (!layer || positionIndex_.count(layer.get()))
        return;
    DynamicLayerList::iterator position = layers_.end();
    if (before) {
        const auto found = positionIndex_.find(before.get());
        if (found == positionIndex_.end())
            return;
        position = found->second;
    }
    insert(layer, position);
    layer->private_part()->attach(positionIndex_.at(layer.get()), &layers_);
    onLayerAdded_(layer);
}

void DynamicLayerManager::add_layer(const boost::shared_ptr<IDynamicLayer>& layer, float priority)
{
    if (!layer || positionIndex_.count(layer.get()))
        return;
    const auto anchor = priorities_.upper_bound(priority);
    insert(layer, anchor == priorities_.end() ? layers_.end() : positionIndex_.at(anchor->second));
    priorityIndex_.emplace(layer.get(), priorities_.emplace_hint(anchor, priority, layer.get()));
    layer->private_part()->attach(positionIndex_.at(layer.get()), &layers_);
    onLayerAdded_(layer);
}

void DynamicLayerManager::remove_layer(const boost::shared_ptr<IDynamicLayer>& layer)
{
    if (!layer)
        return;
    const auto position = positionIndex_.find(layer.get());
    if (position == positionIndex_.end())
        return;
    const boost::shared_ptr<IDynamicLayer> kept = layer;
    onLayerRemoved_(kept);
    kept->private_part()->detach();
    const auto priority = priorityIndex_.find(kept.get());
    if (priority != priorityIndex_.end()) {
        priorities_.erase(priority->second);
        priorityIndex_.erase(priority);
    }
    // The callback may not have changed the list, but look the node up again to be sure.
    const auto node = positionIndex_.find(kept.get());
    if (node != positionIndex_.end()) {
        layers_.erase(node->second);
        positionIndex_.erase(node);
    }
}

} // namespace Carto
