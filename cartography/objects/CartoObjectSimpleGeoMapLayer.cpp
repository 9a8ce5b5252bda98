#include "cartography/objects/CartoObjectSimpleGeoMapLayer.h"

#include "system/logging/Logger.h"

namespace Cartography {

template <>
std::int32_t MapOidToTableIndex<no_index_tag>(std::int32_t)
{
    QZ_LOG(1, "MapOidToTableIndex", QStringLiteral("No map_to_<object> index"));
    return System::IActiveObject::UnknownId;
}

} // namespace Cartography
