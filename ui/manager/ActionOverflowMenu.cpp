#include "ui/manager/ActionOverflowMenu.h"

#include "core/settings/Theme.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"
#include "ui/framework/ActionOverflowButtons.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/SimpleButton.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <algorithm>
#include <cstdlib>

ActionOverflowMenu::ActionOverflowMenu(System::IScreenManager* manager)
    : QGraphicsVortWidget(nullptr), manager_(manager), clock_([] { return QDateTime::currentDateTime(); })
{
    PrepareMenu(this);
}

ActionOverflowMenu::~ActionOverflowMenu()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    delete animation_;
}

void ActionOverflowMenu::ReplaceAnimation(QParallelAnimationGroup* group)
{
    // The old group may be the one whose finished() runs now: it goes once it has returned.
    if (animation_) {
        animation_->stop();
        animation_->deleteLater();
    }
    animation_ = group;
}

bool ActionOverflowMenu::Populate(const boost::shared_ptr<System::IScreenFrame>& frame)
{
    if (list_)
        list_->deleteLater();
    list_.clear();
    entries_ = CollectActionOverflowItems(frame);
    if (entries_.isEmpty())
        return false;
    list_ = CreateMenuList(this, QStringLiteral("ActionOverflowMenuList"));
    for (const auto& button : entries_) {
        auto* item = new ActionOverflowMenuItem(list_, button.get());
        connect(item, SIGNAL(SignalClicked()), this, SLOT(OnMenuItemClicked()));
        list_->AddItem(item, GraphicsPanelPrimitive::StretchMinimal);
    }
    return true;
}

void ActionOverflowMenu::Relayout(const QRect& area)
{
    if (!shown_ || !list_)
        return;
    const int avail = std::max((area.bottom() + 1 - area.top()) - marginTop_, 50);
    list_->setGeometry(QRectF(0, 0, area.right() + 1 - area.left(), avail));
    const int listH = qRound(std::max<qreal>(std::min<qreal>(avail, MenuListContentSize(list_).height()), 20));
    const int w = std::max(qRound(MenuListEntriesWidth(list_)), int(effectiveSizeHint(Qt::MinimumSize).width()));
    setGeometry(QRectF(area.right() - marginRight_ - w, area.top() + marginTop_, w, listH));
    list_->setGeometry(QRectF(0, 0, w, listH));
}

void ActionOverflowMenu::Show(const QRect& area, const boost::shared_ptr<System::IScreenFrame>& frame)
{
    if (!frame)
        return;
    if (const auto devices = Resolve<Core::IInputDevices>())
        devices->SetKeyNavigation(false);
    const int top = area.top() + marginTop_;
    setGeometry(QRectF(area.left(), top, area.right() + 1 - area.left(), area.bottom() + 1 - top));
    shown_ = true;
    show();
    if (!Populate(frame))
        return;
    Relayout(area);
    const QSizeF size = geometry().size();
    const int period = manager_ ? manager_->menuAnimationPeriod() : 0;
    auto* group = new QParallelAnimationGroup(this);
    ReplaceAnimation(group);
    auto* unroll = new QPropertyAnimation(list_, "intGeometry", list_);
    unroll->setStartValue(QRectF(0, 0, size.width(), 0));
    unroll->setEndValue(QRectF(0, 0, size.width(), size.height()));
    unroll->setDuration(period);
    group->addAnimation(unroll);
    auto* fade = new QPropertyAnimation(this, "fadeOpacity");
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(period);
    group->addAnimation(fade);
    connect(group, SIGNAL(finished()), this, SLOT(OnShowFinished()));
    group->start(QAbstractAnimation::KeepWhenStopped);
    QCoreApplication::instance()->installEventFilter(this);
    emit SignalMenuStateChanged(true);
}

void ActionOverflowMenu::OnShowFinished()
{
    ReplaceAnimation(nullptr);
    if (list_ && list_->Count() > 0)
        list_->ItemAt(0)->setFocus(Qt::OtherFocusReason);
}

void ActionOverflowMenu::Hide(bool animated)
{
    if (!shown_)
        return;
    shown_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    if (!animated || !list_) {
        hide();
        emit SignalMenuStateChanged(false);
        FinishHide();
        return;
    }
    emit SignalMenuStateChanged(false);
    const int period = manager_ ? manager_->menuAnimationPeriod() : 0;
    auto* group = new QParallelAnimationGroup(this);
    ReplaceAnimation(group);
    QRectF rolled = list_->geometry();
    rolled.setHeight(0);
    auto* roll = new QPropertyAnimation(list_, "intGeometry", list_);
    roll->setEndValue(rolled);
    roll->setDuration(period);
    group->addAnimation(roll);
    auto* fade = new QPropertyAnimation(this, "fadeOpacity");
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(period);
    group->addAnimation(fade);
    connect(group, SIGNAL(finished()), this, SLOT(OnHideFinished()));
    group->start(QAbstractAnimation::KeepWhenStopped);
}

void ActionOverflowMenu::OnHideFinished()
{
    ReplaceAnimation(nullptr);
    FinishHide();
}

void ActionOverflowMenu::FinishHide()
{
    hide();
    if (list_)
        list_->deleteLater();
    list_.clear();
    entries_.clear();
}

bool ActionOverflowMenu::TakeKey(int qtKey)
{
    return OfferKeyToEntries(entries_, qtKey);
}

bool ActionOverflowMenu::WasJustClosed() const
{
    return !shown_ && lastOutsideClose_.isValid() && std::llabs(lastOutsideClose_.msecsTo(clock_())) < 250;
}

QGraphicsWidget* ActionOverflowMenu::GetActiveWidget()
{
    return shown_ ? list_.data() : nullptr;
}

qreal ActionOverflowMenu::fadeOpacity() const
{
    auto* first = list_ && list_->Count() > 0 ? qobject_cast<ActionOverflowMenuItem*>(list_->ItemAt(0)) : nullptr;
    return first ? first->fadeOpacity() : 1.0;
}

void ActionOverflowMenu::setFadeOpacity(qreal opacity)
{
    for (int i = 0; list_ && i < list_->Count(); ++i) {
        if (auto* item = qobject_cast<ActionOverflowMenuItem*>(list_->ItemAt(i)))
            item->setFadeOpacity(opacity);
    }
}

bool ActionOverflowMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::GraphicsSceneMouseRelease && shown_ && list_) {
        auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
        if (mouse->widget() && !geometry().contains(mouse->scenePos())) {
            Hide(true);
            lastOutsideClose_ = clock_();
        }
    }
    return QGraphicsVortWidget::eventFilter(watched, event);
}

void ActionOverflowMenu::OnMenuItemClicked()
{
    Hide(true);
}

void ActionOverflowMenu::OnResize()
{
    if (animation_ && animation_->state() == QAbstractAnimation::Running) {
        animation_->stop();
        ReplaceAnimation(nullptr);
        if (shown_) {
            setFadeOpacity(1);
            OnShowFinished();
        } else {
            OnHideFinished();
        }
    }
    if (shown_ && manager_)
        manager_->OpenActionOverflowMenu();
}
