// The screen manager's menu services: opening, laying out and closing the context and the
// overflow menu.
#include "core/common/ICartoEdges.h"
#include "core/common/ICartoFrame.h"
#include "system/registry/Resolve.h"
#include "ui/manager/ActionOverflowMenu.h"
#include "ui/manager/ContextMenu.h"
#include "ui/manager/FrameContextPanel.h"
#include "ui/manager/MainGraphicsView.h"
#include "ui/manager/MainMenuPanel.h"
#include "ui/manager/MainSceneViewManager.h"

#include <QGraphicsScene>

void MainSceneViewManager::OpenContextMenu()
{
    if (runningSwitch_ || !view_)
        return;
    const QRectF scene = view_->scene()->sceneRect();
    QRectF r(qRound(scene.x()), qRound(scene.y()), qRound(scene.width()), qRound(scene.height()));
    FrameContextPanel* panel = view_->ContextPanel();
    if (panel->ShouldShow(currentFrame_))
        r.setHeight(r.height() + int(-panel->GetHeight()));
    ContextMenu* menu = view_->ContextMenuWidget();
    if (menu->isVisible())
        menu->Relayout(r);
    else
        menu->Show(r, currentFrame_);
}

void MainSceneViewManager::OpenActionOverflowMenu()
{
    if (runningSwitch_ || !view_)
        return;
    const QRectF scene = view_->scene()->sceneRect();
    QRect r(QPoint(qRound(scene.left()), qRound(scene.top())),
            QPoint(qRound(scene.left() + scene.width() - 1), qRound(scene.top() + scene.height() - 1)));
    const int captionPanel = currentFrame_ ? currentFrame_->GetAnimationSettings().captionPanel : 0;
    if (captionPanel == 2) {
        const auto edges = Resolve<Cartography::ICartoEdges>();
        if (boost::dynamic_pointer_cast<Cartography::ICartoFrame>(currentFrame_) && edges)
            r.setTop(r.top() + edges->GetEdgeExtent(0).second);
    } else {
        MainMenuPanel* caption = view_->CaptionPanel();
        r.setTop(r.top() + qRound(caption->mapRectToParent(caption->rect()).height()));
    }
    FrameContextPanel* panel = view_->ContextPanel();
    if (panel->ShouldShow(currentFrame_))
        r.setBottom(r.bottom() - int(panel->GetHeight()));
    ActionOverflowMenu* menu = view_->OverflowMenuWidget();
    if (menu->isVisible())
        menu->Relayout(r);
    else
        menu->Show(r, currentFrame_);
}

void MainSceneViewManager::OnActionButtonClicked()
{
    ActionOverflowMenu* menu = view_ ? view_->OverflowMenuWidget() : nullptr;
    if (menu && menu->WasJustClosed())
        return;
    OpenActionOverflowMenu();
}

void MainSceneViewManager::OnContextMenu(bool visible)
{
    if (!visible)
        RestoreFocus();
    emit SignalContextMenu(visible);
}

void MainSceneViewManager::OnActionOverflowMenuStateChanged(bool visible)
{
    if (!visible)
        RestoreFocus();
    emit SignalActionOverflowMenuStateChanged(visible);
}

bool MainSceneViewManager::IsMenuVisible()
{
    return view_ && (view_->OverflowMenuWidget()->isVisible() || view_->ContextMenuWidget()->isVisible());
}

void MainSceneViewManager::CloseMenus(bool animated)
{
    if (!view_)
        return;
    if (view_->OverflowMenuWidget()->isVisible())
        view_->OverflowMenuWidget()->Hide(true);
    if (view_->ContextMenuWidget()->IsShown())
        view_->ContextMenuWidget()->Hide(animated);
}

QGraphicsWidget* MainSceneViewManager::OpenMenuList()
{
    if (!view_)
        return nullptr;
    if (QGraphicsWidget* list = view_->OverflowMenuWidget()->GetActiveWidget())
        return list;
    return view_->ContextMenuWidget()->GetActiveWidget();
}
