#include "ui/framework/ActionOverflowStdButtonsRegistrator.h"

#include "system/build/BuildInfo.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/framework/SimpleButton.h"

#include <QCoreApplication>

namespace Core {

ActionOverflowStdButtonsRegistrator::ActionOverflowStdButtonsRegistrator()
    : System::QZComponentBase("ActionOverflowStdButtonsRegistrator")
{
}

void ActionOverflowStdButtonsRegistrator::Register()
{
    RegisterComponent();
    System::RegisterComponentNames(this, "start_up");
}

void ActionOverflowStdButtonsRegistrator::Initialize()
{
    if (BuildInfo::IsEditionA() || BuildInfo::IsEditionB())
        return;
    System::SimpleButton::Params exit;
    exit.groups = {"action_overflow_menu"};
    exit.orderKey = "zzzzz";
    exit.caption = System::UIString("MainMenuFrame", "Exit");
    AddOwnedComponent(new System::SimpleButton(this, SLOT(OnAppExit()), exit));
}

void ActionOverflowStdButtonsRegistrator::OnAppExit()
{
    QCoreApplication::quit();
}

} // namespace Core
