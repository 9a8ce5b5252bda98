#include "cartography/objects/CartoMapObjects.h"

#include "cartography/objects/ICartoObjectFactory.h"

namespace Cartography {

CartoObjectStoppingPlatform::CartoObjectStoppingPlatform(std::int32_t mapObjectId, const wchar_t* layerCode)
    : CartoObjectThin(System::IActiveObject::AutoDetect, mapObjectId)
{
    if (const boost::shared_ptr<ICartoObjectFactory> factory = Resolve<ICartoObjectFactory>())
        hashCode_ = factory->GetMapObjHashCode(layerCode, mapObjectId);
}

} // namespace Cartography
