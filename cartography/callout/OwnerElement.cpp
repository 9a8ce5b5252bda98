#include "cartography/callout/OwnerElement.h"

#include "core/common/IMapElement.h"
#include "system/registry/Resolve.h"

namespace Cartography {

OwnerElement OwnerElement::Find(unsigned int layer)
{
    OwnerElement owner;
    for (const boost::shared_ptr<IMapElement>& element : ResolveList<IMapElement>(""))
        if (element && element->GetLayerHandles().contains(layer)) {
            owner.element_ = element;
            break;
        }
    return owner;
}

Carto::ComplexId OwnerElement::KeyOf(const System::IActiveObjectPtr& object) const
{
    return element_ ? element_->GetMapObjectKey(object) : Carto::ComplexId{};
}

System::IActiveObjectPtr OwnerElement::PreviousOf(const System::IActiveObjectPtr& object) const
{
    return element_ ? element_->GetPreviousObject(object) : nullptr;
}

System::IActiveObjectPtr OwnerElement::NextOf(const System::IActiveObjectPtr& object) const
{
    return element_ ? element_->GetNextObject(object) : nullptr;
}

System::MapPoint OwnerElement::PointOf(const Carto::ComplexId& key) const
{
    return element_ ? element_->GetObjectMapPoint(key) : System::MapPoint();
}

void OwnerElement::AskObject(const Carto::ComplexId& key, int request) const
{
    if (element_)
        element_->GetObjectByKey(key, request);
}

} // namespace Cartography
