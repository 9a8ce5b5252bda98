#include "ui/widgets/GraphicsActiveObjectFactoryDefault.h"

#include "system/registry/ComponentRegistry.h"

void GraphicsActiveObjectFactoryDefault::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<GraphicsActiveObjectFactoryDefault>(this);
}
