#include "app/screens/MainMenuFrame.h"

#include "core/services/IWhatsNewController.h"
#include "location/position/ILocationService.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"

#include <QMetaObject>

MainMenuFrame::MainMenuFrame()
    : PageFrame("MainMenuFrame", System::UIString("MainMenuFrame", "Main Menu"))
{
}

void MainMenuFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("main_menu_frame");
}

void MainMenuFrame::OnShown(const System::SwitchFrameContextPtr&)
{
    QMetaObject::invokeMethod(this, "StartLocationSerivce", Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, "OnShowWhatsNewIfRequired", Qt::QueuedConnection);
}

void MainMenuFrame::StartLocationSerivce()
{
    if (const auto service = Resolve<Location::ILocationService>()) {
        if (!service->IsAnySubserviceStarted())
            service->Start();
    }
}

void MainMenuFrame::OnShowWhatsNewIfRequired()
{
    if (const auto controller = Resolve<Core::IWhatsNewController>()) {
        if (controller->IsWhatsNewRequired())
            controller->ShowWhatsNew();
    }
}
