// Answers the screen-state questions of list clicks and key translation (system/) from the
// screen manager; installed when this library loads.
#include "system/registry/Resolve.h"
#include "system/clicks/ScreenStateHooks.h"
#include "ui/framework/IScreenManager.h"

#include <QGraphicsScene>

namespace {

int CurrentFrameState()
{
    const boost::shared_ptr<System::IScreenManager> manager = Resolve<System::IScreenManager>();
    const System::IScreenFramePtr frame = manager ? manager->GetCurrentFrame() : System::IScreenFramePtr();
    return frame ? frame->GetState() : -1;
}

int InteractionState()
{
    const boost::shared_ptr<System::IScreenManager> manager = Resolve<System::IScreenManager>();
    return manager ? manager->GetInputMode() : 0;
}

QGraphicsItem* FocusItem()
{
    const boost::shared_ptr<System::IScreenManager> manager = Resolve<System::IScreenManager>();
    QGraphicsScene* scene = manager ? manager->GetScene() : nullptr;
    return scene ? scene->focusItem() : nullptr;
}

bool Install()
{
    System::ScreenStateHooks hooks;
    hooks.current_frame_state = &CurrentFrameState;
    hooks.interaction_state = &InteractionState;
    hooks.focus_item = &FocusItem;
    System::SetScreenStateHooks(hooks);
    return true;
}

const bool g_installed = Install();

} // namespace
