#include "cartography/map/CartoDynamics.h"

#include "cartography/e3d/DynamicLayerPrimitives.h"
#include "cartography/e3d/DynamicLayerStaticBased.h"

#include "system/registry/ComponentRegistry.h"

#include <boost/make_shared.hpp>

namespace Cartography {

CartoDynamics::CartoDynamics() : QZComponentBase("CartoDynamics") {}

CartoDynamics::~CartoDynamics() = default;

void CartoDynamics::Initialize() {}

void CartoDynamics::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ICartoDynamics>(this);
}

boost::shared_ptr<IDynamicLayerPrimitives> CartoDynamics::CreatePrimitivesLayer(const QString& name, bool flag)
{
    return boost::make_shared<DynamicLayerPrimitives>(name, flag);
}

boost::shared_ptr<IDynamicLayerStaticBased> CartoDynamics::CreateStaticBasedLayer(const QString& name)
{
    return boost::make_shared<DynamicLayerStaticBased>(name);
}

} // namespace Cartography
