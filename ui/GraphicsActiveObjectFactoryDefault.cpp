#include "ui/GraphicsActiveObjectFactoryDefault.h"

#include "system/ComponentRegistry.h"

void GraphicsActiveObjectFactoryDefault::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<GraphicsActiveObjectFactoryDefault>(this);
}
