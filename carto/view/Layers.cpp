#include "carto/view/Layers.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/view/GeometryFromConstruction.h"
#include "carto/view/LayerViews.h"

#include "engine/data/InplaceGeometryObjectLoader.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>

namespace Carto {

namespace {

std::atomic<std::uint32_t> g_next_dynamic_layer_id{1000}; // guarded: atomic

} // namespace

StaticLayerProxy::StaticLayerProxy(const boost::shared_ptr<ICartoPrivate>& carto, std::uint32_t id,
                                   const std::wstring& name, std::uint32_t objectCount,
                                   const boost::shared_ptr<tme::tmrender::InplaceGeometryObjectLoader>& loader)
    : carto_(carto), id_(id), name_(name), objectCount_(objectCount), loader_(loader)
{
}

boost::shared_ptr<IObjectProxy> ILayerProxy::object(std::uint32_t index) const
{
    return boost::make_shared<ObjectProxy>(id(), index);
}

boost::shared_ptr<IObjectProxy> StaticLayerProxy::object(std::uint32_t index) const
{
    if (index >= objectCount_)
        return {};
    return ILayerProxy::object(index);
}

GeometryPtr ILayerProxy::objects_geometry(const std::vector<std::uint32_t>&) const
{
    return GeometryPtr();
}

GeometryPtr StaticLayerProxy::objects_geometry(const std::vector<std::uint32_t>& ids) const
{
    if (!loader_ || ids.empty())
        return GeometryPtr();
    GeometryList parts;
    for (const auto& construction : loader_->load_objects_geometry(id_, ids))
        if (construction)
            if (GeometryPtr geometry = geometry_from_construction(*construction))
                parts.push_back(geometry);
    return create_complex_geometry(parts);
}

IDynamicLayerView::~IDynamicLayerView()
{
    if (layer_)
        layer_->forget_view(this);
    visibility_override.reset();
}

IDynamicLayer::IDynamicLayer() : id_(g_next_dynamic_layer_id++) {}

DynamicLayerManager::DynamicLayerManager(const LayerCallback& added, const LayerCallback& removed)
    : added_(added), removed_(removed)
{
}

void DynamicLayerManager::add_layer(const boost::shared_ptr<IDynamicLayer>& layer)
{
    if (std::find(layers_.begin(), layers_.end(), layer) != layers_.end())
        return;
    layers_.push_back(layer);
    added_(layer);
}

void DynamicLayerManager::remove_layer(const boost::shared_ptr<IDynamicLayer>& layer)
{
    if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end())
        return;
    const boost::shared_ptr<IDynamicLayer> kept = layer;
    removed_(kept);
    layers_.remove(kept);
}

} // namespace Carto
