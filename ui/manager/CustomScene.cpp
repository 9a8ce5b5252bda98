#include "ui/manager/CustomScene.h"

#include "system/logging/Logger.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/manager/SceneItemReport.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

CustomScene::CustomScene(QObject* parent, MainSceneViewManager* manager) : QGraphicsScene(parent), manager_(manager) {}

void CustomScene::keyPressEvent(QKeyEvent* event)
{
    if (manager_) {
        manager_->RememberFocus();
        event->ignore();
        manager_->HandleKeyPress(event);
        if (event->isAccepted() || manager_->IsInputBlocked()) {
            event->accept();
            return;
        }
    }
    QGraphicsScene::keyPressEvent(event);
    event->accept();
}

void CustomScene::keyReleaseEvent(QKeyEvent* event)
{
    if (manager_ && !event->isAutoRepeat())
        manager_->ForwardKeyAction(event);
}

void CustomScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (manager_)
            manager_->RememberFocus();
        QGraphicsScene::mousePressEvent(event);
    } else if (event->button() == Qt::RightButton) {
        // A developer's look at what lies under the pointer; the items never see the press.
        const QList<QGraphicsItem*> under = items(event->scenePos());
        const QString report = event->modifiers() & Qt::ShiftModifier ? DumpItemsDetailed(under)
                                                                      : DumpItemsBrief(under).join(QLatin1Char('\n'));
        QZ_LOG(4, "CustomScene", report);
    }
    event->accept();
}
