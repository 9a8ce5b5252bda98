#include "cartography/objects/CartoObjectBase.h"

#include "core/common/IE3DLayers.h"
#include "system/registry/Resolve.h"

namespace Cartography {

void CartoObjectBase::SetMapPresentation(const boost::shared_ptr<System::ISpatialObject>& presentation)
{
    boost::shared_ptr<System::ISpatialObject> old = presentation;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        presentation_.swap(old);
    }
}

boost::shared_ptr<System::ISpatialObject> CartoObjectBase::GetMapPresentation() const
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (presentation_)
            return presentation_;
    }
    const int mapObjectId = GetMapObjectId();
    if (mapObjectId < 1)
        return {};
    const boost::shared_ptr<IE3DLayersResolver> resolver = Resolve<IE3DLayersResolver>();
    const boost::shared_ptr<E3DObjectsManager> manager = Resolve<E3DObjectsManager>();
    if (!resolver || !manager)
        return {};
    const int layer = resolver->GetLayerHandle(GetMapLayerName());
    if (layer == 0)
        return {};
    const boost::shared_ptr<System::ISpatialObject> found = manager->FindLayerObject(layer, mapObjectId);
    if (!found)
        return {};
    std::lock_guard<std::mutex> lock(mutex_);
    if (!presentation_)
        presentation_ = found;
    return presentation_;
}

boost::shared_ptr<System::SpatialObject> CartoObjectBase::GetSpatialObject() const
{
    const boost::shared_ptr<System::ISpatialObject> presentation = GetMapPresentation();
    if (!presentation)
        return {};
    return boost::shared_ptr<System::SpatialObject>(new System::SpatialObject(presentation->GetRect()));
}

} // namespace Cartography
