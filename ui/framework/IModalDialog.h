#pragma once

#include "system/strings/UIString.h"
#include "ui/framework/DeferredDeleter.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QObject>

#include <boost/shared_ptr.hpp>

class QKeyEvent;

namespace System {

// A dialog the screen manager shows modally over the current frame: its caption, its content
// widget and the texts of the two buttons of the frame's button bar. Implementations are
// QObjects with the signals SignalButtonClicked(System::IModalDialog*,
// System::IModalDialog::PanelButton), which the button bar emits through the dialog, and
// SignalWantClose(System::IModalDialog*), on which the screen manager closes the dialog.
// GUI thread only.
class IModalDialog
{
public:
    enum PanelButton { LeftButton = 0, RightButton = 1 };

    virtual ~IModalDialog() = default;
    virtual UIString GetCaption() const = 0;
    // The content widget shown in the dialog frame.
    virtual QGraphicsWidget* GetWidget() = 0;
    // An empty text leaves the button out.
    virtual UIString GetButtonText(int button) const = 0;
    virtual bool IsButtonEnabled(int button) const = 0;
    // A key for the top dialog; true when handled.
    virtual bool OnKeyPress(QKeyEvent*) { return false; }
    // After the frame's show animation and again after its hide animation.
    virtual void OnAnimationFinished() {}
};

using IModalDialogPtr = boost::shared_ptr<IModalDialog>;

} // namespace System

// Deletes a dialog the way its kind needs: a deferred deleter is asked to delete itself (unless
// forced), a graphics item leaves its scene first and a graphics widget or other Qt object is
// deleted through the event loop. Null does nothing. Deleter of the dialogs' shared pointers.
template <class T>
void qDeleteLaterObject(T* object, bool force)
{
    if (!object)
        return;
    if (auto* item = dynamic_cast<QGraphicsItem*>(object)) {
        System::DisposeGraphicsItem(item, force);
        return;
    }
    if (auto* qobject = dynamic_cast<QObject*>(object)) {
        qobject->deleteLater();
        return;
    }
    delete object;
}

namespace System {

// The shared pointer a modal dialog travels in, with qDeleteLaterObject as its deleter.
template <class D>
boost::shared_ptr<IModalDialog> MakeModalDialogPtr(D* dialog)
{
    return boost::shared_ptr<IModalDialog>(static_cast<IModalDialog*>(dialog),
                                           [](IModalDialog* d) { qDeleteLaterObject<IModalDialog>(d, false); });
}

} // namespace System
