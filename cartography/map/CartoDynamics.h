#pragma once

#include "core/common/ICartoDynamics.h"
#include "system/registry/QZComponentBase.h"

namespace Cartography {

// The component "CartoDynamics": makes the application's dynamic map layers on request. It holds
// no state and keeps no layer; any thread may call it, and a layer belongs to the calling thread.
class CartoDynamics : public System::QZComponentBase, public ICartoDynamics
{
    Q_OBJECT
    Q_INTERFACES(Cartography::ICartoDynamics)

public:
    CartoDynamics();
    ~CartoDynamics() override;

    void Initialize() override;
    // Registers the component and the interface `ICartoDynamics`, not the class itself.
    void Register() override;

    boost::shared_ptr<IDynamicLayerPrimitives> CreatePrimitivesLayer(const QString& name, bool flag) override;
    boost::shared_ptr<IDynamicLayerStaticBased> CreateStaticBasedLayer(const QString& name) override;
};

} // namespace Cartography
