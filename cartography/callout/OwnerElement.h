#pragma once

#include "carto/layers/Selection.h"
#include "system/objects/IActiveObject.h"
#include "system/objects/MapPoint.h"

#include <boost/shared_ptr.hpp>

namespace Cartography {

class IMapElement;

// A callout's view of the map element that owns its object's layer. Kept apart from the map
// widget's types, whose identified-object record shares its name with the 3D layers' one.
// GUI thread; every operation on an empty element answers the empty value.
class OwnerElement
{
public:
    // The first map element whose layer handles hold `layer`; empty when none.
    static OwnerElement Find(unsigned int layer);

    explicit operator bool() const { return element_ != nullptr; }
    Carto::ComplexId KeyOf(const System::IActiveObjectPtr& object) const;
    System::IActiveObjectPtr PreviousOf(const System::IActiveObjectPtr& object) const;
    System::IActiveObjectPtr NextOf(const System::IActiveObjectPtr& object) const;
    System::MapPoint PointOf(const Carto::ComplexId& key) const;
    void AskObject(const Carto::ComplexId& key, int request) const;

private:
    boost::shared_ptr<IMapElement> element_;
};

} // namespace Cartography
