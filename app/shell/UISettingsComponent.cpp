#include "app/shell/UISettingsComponent.h"

#include "system/registry/ComponentRegistry.h"

void UISettingsComponent::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<UISettingsComponent>(this);
}
