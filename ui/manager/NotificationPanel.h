#pragma once

#include "ui/framework/SimpleButton.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/widgets/QSimpleButtonGraphicsItem.h"

#include <QList>
#include <QPointer>

// The button of one notification component: its picture, when it has one, then its caption.
class NotificationPanelButton : public QSimpleButtonGraphicsItem
{
    Q_OBJECT
public:
    NotificationPanelButton(QGraphicsItem* parent, System::NotificationButton* button);
    // The component; null once it has gone.
    System::NotificationButton* Component() const { return notificationButton_.data(); }

private:
    QPointer<System::NotificationButton> notificationButton_;
};

// A strip with one button per notification component, each shown while its component is
// visible. Its owner shows the strip while HasVisibleButtons() holds and is told of changes by
// SignalCountChanged(). GUI thread only.
class NotificationPanel : public GraphicsPanelPrimitive
{
    Q_OBJECT
public:
    NotificationPanel(QGraphicsItem* parent, Qt::Orientation orientation);

    // Adds buttons for components met for the first time and applies every visibility.
    void UpdateButtons();
    bool HasVisibleButtons() const;
    const QList<NotificationPanelButton*>& Buttons() const { return buttons_; }

signals:
    void SignalCountChanged();

public slots:
    void OnVisibilityChanged();

private:
    QList<NotificationPanelButton*> buttons_;   // child items, in the order first met
};
