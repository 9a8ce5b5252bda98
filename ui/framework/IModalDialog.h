#pragma once

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QObject>

#include <boost/shared_ptr.hpp>

#include "ui/framework/DeferredDeleter.h"

namespace System {

// A dialog the screen manager shows modally over the current frame. The dialog is a graphics
// widget that emits "SignalDialogClosed()" when it is done; the manager then releases it.
class IModalDialog
{
public:
    enum PanelButton { LeftButton = 0, RightButton = 1 };

    virtual ~IModalDialog() = default;
    // The dialog's graphics widget (the dialog object itself for the dialogs of this system).
    virtual QGraphicsWidget* GetDialogWidget() = 0;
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
        if (!force) {
            if (auto* deferred = dynamic_cast<System::DeferredDeleter*>(object)) {
                deferred->DeferredDelete();
                return;
            }
        }
        if (item->scene())
            item->scene()->removeItem(item);
        if (auto* widget = dynamic_cast<QGraphicsWidget*>(item)) {
            widget->setParentItem(nullptr);
            widget->deleteLater();
        } else {
            delete object;
        }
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
