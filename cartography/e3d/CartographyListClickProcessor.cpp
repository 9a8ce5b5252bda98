#include "cartography/e3d/CartographyListClickProcessor.h"

#include "core/datafiles/VortDataActiveObject.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/address/tbl_city.h"
#include "data/tables/address/tbl_street.h"
#include "data/tables/map/tbl_poi.h"
#include "data/tables/map/tbl_sight.h"
#include "data/tables/roads/tbl_road_name.h"
#include "data/tables/transport/tbl_ctr_st_stop.h"
#include "system/registry/ComponentRegistry.h"

namespace Cartography {

CartographyListClickProcessor::CartographyListClickProcessor() : QZComponentBase("CartographyListClickProcessor") {}

void CartographyListClickProcessor::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<System::IListAOClickProcessor>(this);
    Remember(Core::VortDataObjectType<VortData::tbl_city, true>::ObjectType());
    Remember(Core::VortDataObjectType<VortData::tbl_road_name, true>::ObjectType());
    Remember(Core::VortDataObjectType<VortData::tbl_street, true>::ObjectType());
    Remember(Core::VortDataObjectType<VortData::tbl_address_elem, true>::ObjectType());
    Remember(Core::VortDataObjectType<VortData::tbl_sight, true>::ObjectType());
    Remember(Core::VortDataObjectType<VortData::tbl_poi, true>::ObjectType());
    // The kind of the address objects group (the map-object factory's `AddressObjectsGroup`),
    // found by its name: the group lives above this part.
    Remember(System::GetActiveObjectClassId("AddressObjectsGroup"));
    Remember(Core::VortDataObjectType<VortData::tbl_ctr_st_stop, true>::ObjectType());
}

void CartographyListClickProcessor::ProcessClick(const System::IActiveObjectPtr& object, const System::ListClickInfo*)
{
    if (object)
        object->Open();
}

} // namespace Cartography
