#pragma once

#include "system/objects/ActiveObjectComplexGroup.h"

namespace Cartography {

// The group of address objects (buildings, streets, cities, roads, sights and areas) of a result
// list; made empty.
class AddressObjectsGroup : public System::ActiveObjectComplexGroup
{
public:
    // Type of the kind "AddressObjectsGroup", registered at static initialisation.
    static const System::ActiveObjectType object_type_;

    AddressObjectsGroup() : ActiveObjectComplexGroup(System::IActiveObject::AutoDetect) {}
    System::ActiveObjectType GetType() const override { return object_type_; }
    // "Addresses", whatever the group holds.
    System::UIString GetCaption() const override { return System::UIString("AddressObjectsGroup", "Addresses"); }
};

} // namespace Cartography
