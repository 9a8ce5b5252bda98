#include "ui/manager/ContextMenu.h"

#include "core/settings/Theme.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"
#include "ui/framework/ActionOverflowButtons.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/SimpleButton.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>

#include <algorithm>

ContextMenu::ContextMenu(System::IScreenManager* manager) : QGraphicsVortWidget(nullptr), manager_(manager)
{
    PrepareMenu(this);
}

ContextMenu::~ContextMenu() = default;

qreal ContextMenu::CloseMargin()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->physicalDotsPerInchY() : 96;
    return 5 * dpi / 25.4;
}

void ContextMenu::setFadeOpacity(qreal opacity)
{
    fadeOpacity_ = opacity;
    update();
}

void ContextMenu::DropList()
{
    if (list_)
        list_->deleteLater();
    list_.clear();
}

bool ContextMenu::Populate(const boost::shared_ptr<System::IScreenFrame>& frame)
{
    DropList();
    entries_.clear();
    const std::list<std::string> categories =
        frame && manager_ ? manager_->GetFrameCategories(frame.get()) : std::list<std::string>();
    for (const std::string& category : categories) {
        for (const auto& button : ResolveList<System::ISimpleButton>(category)) {
            if (button && manager_->IsButtonAllowed(button.get()) && button->IsAvailable())
                entries_.append(button);
        }
    }
    if (entries_.isEmpty())
        return false;
    SortMenuEntries(entries_);
    list_ = CreateMenuList(this, QStringLiteral("ContextMenuList"));
    for (const auto& button : entries_) {
        auto* item = new ContextMenuItem(list_, button.get());
        connect(item, SIGNAL(SignalClicked()), this, SLOT(OnClick()));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        item->setSizePolicy(policy);
        list_->AddItem(item, GraphicsPanelPrimitive::StretchMinimal);
    }
    return true;
}

qreal ContextMenu::ListHeight() const
{
    const qreal h = visibleRect_.height();
    return std::max<qreal>(std::min(MenuListContentSize(list_).height(), h), 20);
}

void ContextMenu::Show(const QRectF& visibleRect, const boost::shared_ptr<System::IScreenFrame>& frame)
{
    if (const auto devices = Resolve<Core::IInputDevices>())
        devices->SetKeyNavigation(false);
    visibleRect_ = visibleRect;
    if (scene())
        setGeometry(scene()->sceneRect());
    shown_ = true;
    show();
    if (!Populate(frame))
        return;
    const int period = manager_ ? manager_->menuAnimationPeriod() : 0;
    auto* group = new QParallelAnimationGroup(this);
    const qreal w = visibleRect.width();
    const qreal h = visibleRect.height();
    list_->setGeometry(QRectF(0, 0, w, h));
    const qreal listH = ListHeight();
    auto* slide = new QPropertyAnimation(list_, "intGeometry", list_);
    slide->setStartValue(QRectF(0, h, w, listH));
    slide->setEndValue(QRectF(0, h - listH, w, listH));
    slide->setDuration(period);
    slide->setEasingCurve(QEasingCurve::Linear);
    group->addAnimation(slide);
    setFadeOpacity(1);
    connect(group, SIGNAL(finished()), this, SLOT(OnShowFinished()));
    group->start(QAbstractAnimation::DeleteWhenStopped);
    frame_ = frame;
    emit SignalContextMenu(true);
}

void ContextMenu::OnShowFinished()
{
    if (list_ && list_->Count() > 0)
        list_->ItemAt(0)->setFocus(Qt::OtherFocusReason);
}

void ContextMenu::Relayout(const QRectF& visibleRect)
{
    visibleRect_ = visibleRect;
    if (!shown_)
        return;
    if (scene())
        setGeometry(scene()->sceneRect());
    if (list_) {
        const qreal w = visibleRect.width();
        const qreal h = visibleRect.height();
        list_->setGeometry(QRectF(0, 0, w, h));
        const qreal listH = ListHeight();
        list_->setGeometry(QRectF(0, h - listH, w, listH));
    }
}

void ContextMenu::Hide(bool animated)
{
    if (!shown_)
        return;
    shown_ = false;
    if (!animated) {
        hide();
        emit SignalContextMenu(false);
        OnHideFinished();
        return;
    }
    const int period = manager_ ? manager_->menuAnimationPeriod() : 0;
    auto* group = new QParallelAnimationGroup(this);
    if (list_) {
        const qreal w = visibleRect_.width();
        const qreal h = visibleRect_.height();
        auto* slide = new QPropertyAnimation(list_, "intGeometry", list_);
        slide->setEndValue(QRectF(0, h, w, ListHeight()));
        slide->setDuration(period);
        group->addAnimation(slide);
    }
    emit SignalContextMenu(false);
    connect(group, SIGNAL(finished()), this, SLOT(OnHideFinished()));
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void ContextMenu::OnHideFinished()
{
    hide();
    DropList();
    entries_.clear();
    if (frame_) {
        if (QGraphicsWidget* widget = frame_->GetWidget())
            widget->setCacheMode(QGraphicsItem::NoCache, QSize(-1, -1));
    }
    frame_.reset();
}

bool ContextMenu::TakeKey(int qtKey)
{
    return OfferKeyToEntries(entries_, qtKey);
}

QGraphicsWidget* ContextMenu::GetActiveWidget()
{
    return shown_ ? list_.data() : nullptr;
}

void ContextMenu::OnClick()
{
    Hide(true);
}

void ContextMenu::OnResize()
{
    if (shown_ && manager_)
        manager_->OpenContextMenu();
}

void ContextMenu::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QColor color = backgroundColor_.isValid() ? backgroundColor_ : QColor(0, 0, 0, 160);
    color.setAlpha(int(color.alpha() * fadeOpacity_));
    painter->setBrush(QBrush(color));
    painter->setPen(QPen(Qt::black));
    const QRectF rect(QPointF(0, 0), size());
    painter->drawRects(&rect, 1);
}

void ContextMenu::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();   // so that the release comes here too
}

void ContextMenu::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    // A menu opened without entries has no list to measure from: a tap anywhere closes it.
    if (!list_ || event->pos().y() < list_->geometry().top() - CloseMargin())
        Hide(true);
}
