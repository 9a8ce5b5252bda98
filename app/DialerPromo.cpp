#include "app/DialerPromo.h"

#include "system/ComponentRegistry.h"

void DialerPromo::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<DialerPromo>(this);
}
