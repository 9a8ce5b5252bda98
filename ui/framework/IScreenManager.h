#pragma once

#include "ui/framework/FrameContext.h"
#include "ui/framework/IModalDialog.h"
#include "ui/framework/IScreenFrame.h"

#include <QVariant>

class QGraphicsScene;

namespace System {

// The screen manager: switches the one visible frame and shows modal dialogs over it.
// GUI thread only.
class IScreenManager
{
public:
    virtual ~IScreenManager() = default;

    // Switches the screen to `frame` with `context`; a null frame does nothing.
    virtual void ShowScreenFrame(IScreenFramePtr frame, IFrameContextPtr context, int kind,
                                 const QVariant& parameter) = 0;
    // Stores the component name of the frame ShowMainMenu opens; the pointer is kept, so it
    // must stay valid (a string literal).
    virtual void SetMainMenuFrameId(const char* id) = 0;
    // Switches to the main-menu frame; nothing when none is named or found.
    virtual void ShowMainMenu(bool animate) = 0;
    // Shows the dialog modally over the current frame; released when the dialog closes.
    virtual void OpenModalDialog(boost::shared_ptr<IModalDialog> dialog) = 0;
    // The frame shown now; empty when none.
    virtual IScreenFramePtr GetCurrentFrame() = 0;
    virtual QGraphicsScene* GetScene() = 0;
    // 3 while a modal dialog is open; 2 while a menu is shown; otherwise 0 or 1.
    virtual int GetInteractionState() = 0;
    // The standard duration of the application's animations in ms; 0 while animations are off.
    virtual int defaultAnimationPeriod() = 0;
};

} // namespace System
