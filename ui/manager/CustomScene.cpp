#include "ui/manager/CustomScene.h"

#include "location/device/IInputDevices.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "ui/framework/ISearchEditBox.h"
#include "ui/manager/FocusCandidates.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/manager/SceneItemReport.h"
#include "ui/framework/TranslateKeyEvent.h"
#include "ui/toolkit/input/LineEditWrapper.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>
#include <QKeyEvent>

namespace {

bool IsLineEditItem(QGraphicsItem* item)
{
    return dynamic_cast<LineEditWrapper*>(item) != nullptr;
}

} // namespace

CustomScene::CustomScene(QObject* parent, MainSceneViewManager* manager) : QGraphicsScene(parent), manager_(manager)
{
    // Scrolled lists move items with thousands of children: a spatial index would take every one
    // of them out and in again at each step, where a walk of the few top-level items is cheap.
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

void CustomScene::keyPressEvent(QKeyEvent* event)
{
    if (manager_) {
        manager_->OnUserInput();
        manager_->RememberFocus();
        event->ignore();
        manager_->HandleKeyPress(event);
        if (event->isAccepted())
            return;
        if (manager_->IsInputBlocked()) {
            event->accept();
            return;
        }
    }
    const bool lineEdit = IsLineEditItem(focusItem());
    switch (System::TranslateKeyEvent(event)) {
    case 1: lineEdit ? QGraphicsScene::keyPressEvent(event) : MoveFocus(FocusLeft); break;
    case 2: lineEdit ? QGraphicsScene::keyPressEvent(event) : MoveFocus(FocusRight); break;
    case 3: MoveFocus(FocusUp); break;
    case 4: MoveFocus(FocusDown); break;
    case 15: lineEdit ? QGraphicsScene::keyPressEvent(event) : MoveFocus(FocusUp); break;
    case 16: lineEdit ? QGraphicsScene::keyPressEvent(event) : MoveFocus(FocusDown); break;
    default: QGraphicsScene::keyPressEvent(event); break;
    }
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
        if (manager_) {
            manager_->OnUserInput();
            manager_->RememberFocus();
        }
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

void CustomScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (manager_)
        manager_->OnUserInput();
    QGraphicsScene::mouseMoveEvent(event);
}

void CustomScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (manager_) {
        manager_->OnUserInput();
        manager_->RememberFocus();
    }
    QGraphicsScene::mouseReleaseEvent(event);
}

void CustomScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (manager_)
        manager_->OnUserInput();
    QGraphicsScene::mouseDoubleClickEvent(event);
}

QGraphicsItem* CustomScene::FindFocusFromPoint(QGraphicsItem* root, int direction, const QPointF* start,
                                               const QRectF* clip)
{
    return FindFocusCandidate(this, root, direction, nullptr, start, clip);
}

QGraphicsItem* CustomScene::FindFocusFromRect(QGraphicsItem* root, int direction, const QRectF* reference,
                                              const QRectF* clip)
{
    return FindFocusCandidate(this, root, direction, reference, nullptr, clip);
}

void CustomScene::MoveFocus(int direction)
{
    QGraphicsWidget* root = manager_ ? manager_->GetActiveWidget() : nullptr;
    if (!root)
        return;
    const QRectF r = root->sceneBoundingRect();
    const QRectF clip = sceneRect();
    QGraphicsItem* focus = focusItem();
    if (const auto devices = Resolve<Core::IInputDevices>(); devices && !devices->IsNoPointingDevice()) {
        devices->SetKeyNavigation(true);
        if (focus && !IsLineEditItem(focus)) {
            // After touch use the first arrow only shows where the focus is.
            focus->update();
            return;
        }
    }
    if (focus && (root == focus || root->isAncestorOf(focus)) && OfferToContainers(focus, direction))
        return;
    QGraphicsItem* found = nullptr;
    if (focus) {
        const QRectF reference = focus->sceneBoundingRect();
        found = FindFocusFromRect(root, direction, &reference, &clip);
    } else {
        QPointF start;
        switch (direction) {
        case FocusLeft: start = QPointF(r.x() + 3 * r.width(), r.y() + r.height() / 2); break;
        case FocusUp: start = QPointF(r.x() + r.width() / 2, r.y() + 2 * r.height()); break;
        case FocusRight: start = QPointF(r.x() - 2 * r.width(), r.y() + r.height() / 2); break;
        default: start = QPointF(r.x() + r.width() / 2, r.y() - 2 * r.height()); break;
        }
        found = FindFocusFromPoint(root, direction, &start, &clip);
    }
    if (found)
        setFocusItem(found, Qt::MouseFocusReason);
    else
        FocusFromSearchBox(direction);
}

bool CustomScene::OfferToContainers(QGraphicsItem* focus, int direction)
{
    FocusMoveRequest request;
    request.scene = this;
    request.direction = direction;
    request.current = focus;
    for (QGraphicsItem* item = focus; item; item = item->parentItem()) {
        auto* container = dynamic_cast<ICustomFocus*>(item);
        if (!container)
            continue;
        request.container = item;
        if (!container->HandleFocusMove(request))
            continue;
        if (!request.result)
            return true;
        for (QGraphicsItem* up = request.current; up; up = up->parentItem())
            if (auto* visible = dynamic_cast<ICustomFocus*>(up))
                visible->EnsureVisible(request.visibleRect);
        setFocusItem(request.result, Qt::MouseFocusReason);
        return true;
    }
    return false;
}

void CustomScene::FocusFromSearchBox(int direction)
{
    if (direction != FocusUp || !manager_)
        return;
    const auto box = Resolve<Search::ISearchEditBox>();
    if (box && !manager_->IsMenuVisible() && !manager_->IsModalDialogShown() && box->CanTakeFocus())
        box->SetFocus();
}
