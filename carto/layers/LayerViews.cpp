#include "carto/layers/LayerViews.h"

#include "carto/layers/DynamicLayers.h"

namespace Carto {

IDynamicLayerView::IDynamicLayerView(IDynamicLayerPrivate* layer) : layer_(layer)
{
    if (layer_)
        layerAlive_ = layer_->alive_token();
}

IDynamicLayerView::~IDynamicLayerView()
{
    if (layer_ && !layerAlive_.expired())
        layer_->remove_view(this);
    visibility_override.reset();
}

boost::shared_ptr<tme::tmrender::IProject> IDynamicLayerView::sublayer() const
{
    return {};
}

void IDynamicLayerView::set_scale_range(DeviceType, const boost::optional<ScaleRange>&) {}

} // namespace Carto
