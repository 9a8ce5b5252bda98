#include "app/InternalLinkOpener.h"

#include "system/ComponentRegistry.h"

void InternalLinkOpener::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<InternalLinkOpener>(this);
}
