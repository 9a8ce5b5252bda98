#include "app/shell/InternalLinkOpener.h"

#include "system/registry/ComponentRegistry.h"

void InternalLinkOpener::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<InternalLinkOpener>(this);
}
