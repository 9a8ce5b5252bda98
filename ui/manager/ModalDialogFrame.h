#pragma once

#include "ui/framework/IModalDialog.h"

#include <QGraphicsWidget>
#include <QPointer>

class ModalDialogBase;
class QGraphicsSimpleTextItem;

// The frame the screen manager shows for a ModalDialogBase: the caption above the dialog's
// content widget and a bar with the dialog's buttons below it. A button press is passed to the
// dialog as its SignalButtonClicked. Owned by its dialog. GUI thread only.
class ModalDialogFrame : public QGraphicsWidget
{
    Q_OBJECT

public:
    ModalDialogFrame(ModalDialogBase* dialog, QGraphicsWidget* content);

    // Shows the dialog's current caption and button texts again.
    void Refresh();
    // Hides the frame and tells the screen manager that the dialog is done.
    void NotifyClosed();
    // The button shown for `button`; null when the dialog leaves it out.
    QGraphicsWidget* Button(System::IModalDialog::PanelButton button) const;

signals:
    void SignalDialogClosed();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void LayOut();

    QPointer<ModalDialogBase> dialog_;
    QPointer<QGraphicsWidget> content_;
    QGraphicsSimpleTextItem* caption_;   // child item
    QGraphicsWidget* buttons_[2];        // child items
    bool closed_ = false;
};
