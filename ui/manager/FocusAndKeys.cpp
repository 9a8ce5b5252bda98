// The screen manager's keyboard focus and key handling.
#include "ui/toolkit/input/LineEditWrapper.h"
#include "core/common/IDataFile.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"
#include "ui/framework/ActionOverflowButtons.h"
#include "ui/framework/ISearchEditBox.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/manager/ActionOverflowMenu.h"
#include "ui/manager/ContextMenu.h"
#include "ui/manager/FrameContextPanel.h"
#include "ui/manager/MainGraphicsView.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/manager/ModalDialogFrame.h"
#include "ui/manager/ScreenshotWriter.h"
#include "ui/framework/TranslateKeyEvent.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QGraphicsScene>
#include <QKeyEvent>

#include <deque>

namespace {

// Where the focus was when a frame was left: the widget, and its name to find it again.
class MSVMData : public System::IFrameLocalData
{
public:
    QPointer<QObject> focusWidget;
    QString focusName;
};

constexpr int kFocusSearchLimit = 10000;

bool IsLineEdit(QGraphicsItem* item)
{
    return dynamic_cast<LineEditWrapper*>(item) != nullptr;
}

bool IsInside(QGraphicsItem* item, QGraphicsItem* ancestor)
{
    return item && ancestor && ancestor->isAncestorOf(item);
}

} // namespace

int MainSceneViewManager::GetInputMode()
{
    if (!dialogStack_.empty())
        return 3;
    if (OpenMenuList())
        return 2;
    if (runningSwitch_ || !currentFrame_)
        return 0;
    return 1;
}

QGraphicsWidget* MainSceneViewManager::GetActiveWidget()
{
    if (!dialogStack_.empty())
        return dialogStack_.back()->Dialog()->GetWidget();
    if (QGraphicsWidget* list = OpenMenuList())
        return list;
    return currentFrame_ ? currentFrame_->GetWidget() : nullptr;
}

bool MainSceneViewManager::FocusFirstFocusable(QGraphicsWidget* widget, bool mouseReason)
{
    if (!widget)
        return false;
    for (QGraphicsItem* child : widget->childItems()) {
        if ((child->flags() & QGraphicsItem::ItemIsFocusable) && child->isVisible() && child->isEnabled()) {
            child->setFocus(IsLineEdit(child) && mouseReason ? Qt::MouseFocusReason : Qt::OtherFocusReason);
            return true;
        }
        if (child->isWidget() && FocusFirstFocusable(static_cast<QGraphicsWidget*>(child), mouseReason))
            return true;
    }
    return false;
}

QGraphicsItem* MainSceneViewManager::FindLineEdit(const QList<QGraphicsItem*>& items, bool focus)
{
    for (QGraphicsItem* item : items) {
        if (IsLineEdit(item)) {
            if (focus)
                item->setFocus(Qt::MouseFocusReason);
            return item;
        }
        if (QGraphicsItem* found = FindLineEdit(item->childItems(), focus))
            return found;
    }
    return nullptr;
}

bool MainSceneViewManager::FocusFrame(const System::IScreenFramePtr& frame)
{
    if (!frame)
        return false;
    const int searchPanel = frame->GetAnimationSettings().searchPanel;
    const bool mouseReason = searchPanel != 1 && searchPanel != 2;
    if (QGraphicsWidget* item = frame->GetFocusItem()) {
        item->setFocus(IsLineEdit(item) && mouseReason ? Qt::MouseFocusReason : Qt::OtherFocusReason);
        return true;
    }
    return FocusFirstFocusable(frame->GetWidget(), mouseReason);
}

void MainSceneViewManager::RememberFocus()
{
    QGraphicsScene* scene = GetScene();
    if (!scene || !dialogStack_.empty() || IsMenuVisible())
        return;
    QGraphicsItem* item = scene->focusItem();
    if (!item)
        return;
    if (item->parentItem() && item->parentItem()->focusProxy() == item)
        item = item->parentItem();
    focusGuard_ = item->isWidget() ? static_cast<QGraphicsWidget*>(item) : nullptr;
}

bool MainSceneViewManager::RestoreFocus()
{
    if (!focusGuard_ || !dialogStack_.empty() || IsMenuVisible())
        return false;
    if (currentFrame_ && currentFrame_->TakeFocusRequest())
        FocusFrame(currentFrame_);
    else if (auto* widget = qobject_cast<QGraphicsWidget*>(focusGuard_.data()))
        widget->setFocus(Qt::OtherFocusReason);
    focusGuard_.clear();
    return true;
}

void MainSceneViewManager::SaveFocus(const System::IScreenFramePtr& frame, const System::IFrameContextPtr& context)
{
    QGraphicsWidget* w = frame && context ? frame->GetWidget() : nullptr;
    if (!w)
        return;
    QGraphicsItem* candidate = nullptr;
    if (auto* guard = qobject_cast<QGraphicsWidget*>(focusGuard_.data()); guard && IsInside(guard, w))
        candidate = guard;
    else if (GetScene())
        candidate = GetScene()->focusItem();
    if (!candidate || !candidate->isWidget() || !IsInside(candidate, w))
        return;
    auto* widget = static_cast<QGraphicsWidget*>(candidate);
    auto data = boost::make_shared<MSVMData>();
    if (const auto old = context->localData.Get<MSVMData>())
        *data = *old;
    data->focusWidget = widget;
    data->focusName = widget->objectName();
    context->localData.Set(data);
}

bool MainSceneViewManager::RestoreSavedFocus(const System::IScreenFramePtr& frame,
                                             const System::IFrameContextPtr& context)
{
    const auto data = context ? context->localData.Get<MSVMData>() : boost::shared_ptr<MSVMData>();
    QGraphicsWidget* w = frame && data ? frame->GetWidget() : nullptr;
    if (!w)
        return false;
    if (auto* widget = qobject_cast<QGraphicsWidget*>(data->focusWidget.data())) {
        if (IsLineEdit(widget) || !IsInside(widget, w))
            return false;
        widget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (data->focusName.isEmpty())
        return false;
    const QList<QGraphicsItem*> children = w->childItems();
    std::deque<QGraphicsItem*> queue(children.begin(), children.end());
    for (int taken = 0; !queue.empty() && taken < kFocusSearchLimit; ++taken) {
        QGraphicsItem* item = queue.front();
        queue.pop_front();
        if (QGraphicsObject* object = item->toGraphicsObject(); object && object->objectName() == data->focusName) {
            item->setFocus(Qt::OtherFocusReason);
            return true;
        }
        for (QGraphicsItem* child : item->childItems())
            queue.push_back(child);
    }
    return false;
}

QGraphicsItem* MainSceneViewManager::FocusTarget(QGraphicsItem* target)
{
    if (target)
        return target;
    QGraphicsScene* scene = GetScene();
    if (!scene)
        return nullptr;
    if (QGraphicsItem* focus = scene->focusItem())
        return focus;
    return FindLineEdit(scene->items(), true);
}

void MainSceneViewManager::ToggleKeyboard(bool show, QGraphicsItem* target)
{
    const auto devices = ResolveList<Core::IInputDevices>(std::string(), 1);
    if (devices.empty() || !devices.front()->HasTouchScreen())
        return;
    const auto& input = devices.front();
    // The platform's input panel is this program's keyboard.
    if (show) {
        input->RequestSipOpening();
        if (QGraphicsItem* item = FocusTarget(target))
            item->setFocus(Qt::OtherFocusReason);
    } else {
        input->ClearSipOpeningRequest();
    }
    emit SignalKeyboardToggled(show);
}

void MainSceneViewManager::OnSearchKey(QKeyEvent* event)
{
    const int searchPanel = currentFrame_ ? currentFrame_->GetAnimationSettings().searchPanel : 4;
    if (searchPanel == 3) {
        const auto boxes = ResolveList<Search::ISearchEditBox>(std::string(), 1);
        if (!boxes.empty())
            FocusFirstFocusable(boxes.front()->GetWidget(), true);
        return;
    }
    const auto dataFiles = ResolveList<Core::IDataFile>(std::string(), 1);
    if (dataFiles.empty() || !dataFiles.front()->GetDataFile()) {
        event->ignore();
        return;
    }
    const auto found = ResolveList<System::IScreenFrame>("search_frame", 1);
    if (!found.empty() && searchPanel >= 1 && searchPanel <= 3) {
        auto context = System::MakeFrameContext();
        context->localData.Set(boost::make_shared<Search::FocusSearchBoxLocalData>(true));
        static_cast<IScreenManager*>(this)->ShowScreenFrame(found.front(), context, 1, QVariant());
    }
}

void MainSceneViewManager::HandleKeyPress(QKeyEvent* event)
{
    const int code = System::TranslateKeyEvent(event);
    if (code == 2561 || code == 2562) {
        event->accept();
        SaveScreenshot(code == 2562);
        return;
    }
    const int mode = GetInputMode();
    lastInputMode_ = mode;
    if (mode == 2) {
        HandleMenuKey(event, code);
        return;
    }
    if (mode == 3) {
        System::IModalDialog* dialog = dialogStack_.back()->Dialog();
        if (dialog->OnKeyPress(event))
            return;
        const int button = code == 7 ? System::IModalDialog::LeftButton
                                     : code == 8 ? System::IModalDialog::RightButton : -1;
        if (button >= 0 && dialog->IsButtonEnabled(button) && !dialog->GetButtonText(button).isEmpty()) {
            event->accept();
            if (auto* object = dynamic_cast<QObject*>(dialog))
                QMetaObject::invokeMethod(object, "SignalButtonClicked", Qt::DirectConnection,
                                          Q_ARG(System::IModalDialog*, dialog),
                                          Q_ARG(System::IModalDialog::PanelButton,
                                                System::IModalDialog::PanelButton(button)));
        }
        return;
    }
    if (mode != 1)
        return;
    event->accept();
    FrameContextPanel* panel = view_ ? view_->ContextPanel() : nullptr;
    switch (code) {
    case 7:
        if (panel)
            panel->OnKeyBack();
        break;
    case 8:
        if (panel)
            panel->OnKeyMenu(false);
        break;
    case 9:
        OnKeyboardActionOpenMenu();
        break;
    case 12:
        if (currentFrame_->GetAnimationSettings().contextMenu == 1)
            ShowMainMenu(false);
        break;
    case 13:
        OnSearchKey(event);
        break;
    default:
        event->ignore();
        break;
    }
    if (!event->isAccepted() && currentFrame_)
        currentFrame_->OnKeyPress(event);
}

void MainSceneViewManager::HandleMenuKey(QKeyEvent* event, int code)
{
    event->accept();
    ContextMenu* menu = view_->ContextMenuWidget();
    switch (code) {
    case 12:
        if (currentFrame_ && currentFrame_->GetAnimationSettings().contextMenu == 1)
            ShowMainMenu(false);
        break;
    case 13:
        OnSearchKey(event);
        break;
    case 7:
        menu->Hide(true);
        view_->OverflowMenuWidget()->Hide(true);
        break;
    default:
        if (menu->TakeKey(event->key()))
            menu->Hide(false);
        else
            event->ignore();
        break;
    }
}

void MainSceneViewManager::OnKeyboardActionOpenMenu()
{
    if (runningSwitch_ || !currentFrame_)
        return;
    const int menuKey = currentFrame_->GetAnimationSettings().menuKey;
    if ((menuKey == 2 || menuKey == 3) && !CollectActionOverflowItems(currentFrame_).isEmpty()) {
        OpenActionOverflowMenu();
        return;
    }
    if (FrameContextPanel* panel = view_ ? view_->ContextPanel() : nullptr)
        panel->OnKeyMenu(true);
}

void MainSceneViewManager::ForwardKeyAction(QKeyEvent* event)
{
    if (GetInputMode() == 1 && lastInputMode_ == 1 && currentFrame_)
        currentFrame_->OnKeyAction(event);
}
