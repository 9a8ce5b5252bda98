#include "app/screens/DialerPromo.h"

#include "system/registry/ComponentRegistry.h"

void DialerPromo::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<DialerPromo>(this);
}
