#include "cartography/objects/CartoObjectBase.h"

#include "core/common/ICartoFrame.h"
#include "core/common/IE3DLayers.h"
#include "system/objects/IActiveObjectFactory.h"
#include "system/registry/Resolve.h"

namespace Cartography {

void CartoObjectBase::ShowOnMapInLayer(const std::wstring& layerCode) const
{
    const int mapObjectId = GetMapObjectId();
    if (mapObjectId < 1)
        return;
    const System::IActiveObjectPtr fresh = System::CreateActiveObject(GetType(), GetId());
    const auto spatial = fresh ? fresh->GetSpatialObject() : nullptr;
    if (!spatial)
        return;
    const auto resolver = Resolve<IE3DLayersResolver>();
    const int layer = resolver ? resolver->GetLayerHandle(layerCode) : 0;
    const auto frame = Resolve<ICartoFrame>();
    if (layer == 0 || !frame)
        return;
    const System::SpatialPoint centre = spatial->GetCenter();
    frame->ShowObjectCallout(std::uint32_t(layer), mapObjectId, {centre.x, centre.y, 0}, fresh);
}

} // namespace Cartography
