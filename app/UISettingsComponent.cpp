#include "app/UISettingsComponent.h"

#include "system/ComponentRegistry.h"

void UISettingsComponent::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<UISettingsComponent>(this);
}
