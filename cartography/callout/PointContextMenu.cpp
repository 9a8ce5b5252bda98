#include "cartography/callout/PointContextMenu.h"

#include "cartography/widget/CartoWidgetBase.h"
#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/ICartoObjectAddress.h"
#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/SimpleButton.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <cmath>

namespace Cartography {

namespace {

System::UIString Capitalised(System::UIString text)
{
    text.AddTransform(System::UIString::SentenceCaser::Instance());
    return text;
}

// The building a point stands on: the point itself, or the object a geocoded point found.
const ICartoObjectAddress* BuildingOf(const System::IActiveObjectPtr& point)
{
    if (const auto* building = dynamic_cast<const ICartoObjectAddress*>(point.get()))
        return building;
    const auto* geocoded = dynamic_cast<const IActiveGeocodedPoint*>(point.get());
    const System::IActiveObjectPtr found = geocoded ? geocoded->GetFoundObject() : nullptr;
    return dynamic_cast<const ICartoObjectAddress*>(found.get());
}

} // namespace

PointContextMenuBase::PointContextMenuBase(CartoWidgetBase& owner, const System::IActiveObjectPtr& point,
                                           const System::UIString& caption)
    : owner_(owner), point_(point), caption_(caption)
{
}

System::UIString PointContextMenuBase::ShownCaption(const System::IActiveObjectPtr& point,
                                                    const System::UIString& caption)
{
    if (!caption.isEmpty())
        return caption;
    if (!point)
        return System::UIString();
    if (const ICartoObjectAddress* building = BuildingOf(point)) {
        const QString address = building->GetAllAddresses().value(0);
        if (!address.isEmpty())
            return Capitalised(System::UIString(address));
    }
    return Capitalised(point->GetCaption());
}

PointContextMenuList::PointContextMenuList(QGraphicsItem* parent, const System::UIString& caption)
    : GraphicsListWidget(parent, Qt::Vertical, Qt::AlignTop)
{
    SetAttribute(AttributeMenuScrolling, true);
    ApplyTheme();
    auto* text = new GraphicsTextPrimitive(QStringLiteral("PointContextMenuList_caption"), this);
    text->setText(caption);
    text->SetAttribute(AttributeAcceptsMouse, true);
    AddItem(text, 0);
}

QSizeF PointContextMenuList::SizeHintForWidth(int width) const
{
    const int used = maxWidth_ > 0 && width >= maxWidth_ ? maxWidth_ : width;
    qreal height = 0;
    for (int i = 0; i < Count(); ++i) {
        const QGraphicsVortWidget* item = ItemAt(i);
        if (!item || !item->isVisible())
            continue;
        height += spacing() + std::max(item->SizeHintForWidth(used).height(), item->minimumHeight());
    }
    height = std::max(std::min(height, maximumHeight()), minimumHeight());
    return QSizeF(used, int(height));
}

PointContextMenuItem::PointContextMenuItem(PointContextMenuList* list,
                                           const boost::shared_ptr<System::ISimpleButton>& action)
    : QSimpleButtonGraphicsItem(Qt::Horizontal, list, action.get()), list_(list), action_(action)
{
    Core::Theme::ApplyWidgetStyle(this, false);
    const System::UIString text = action ? action->GetCaption() : System::UIString();
    if (!text.isEmpty()) {
        auto* label = new GraphicsTextPrimitive(QStringLiteral("PointContextMenuItem_text"), this);
        label->setText(text);
        AddItem(label, StretchExpanding);
    }
    connect(this, &QSimpleButtonGraphicsItem::SignalClicked, list, &PointContextMenuList::SignalItemSelected);
    Core::Theme::ApplyWidgetStyle(this, false);
}

PointContextMenu::PointContextMenu(CartoWidgetBase& owner, const System::IActiveObjectPtr& point,
                                   const QList<boost::shared_ptr<System::ISimpleButton>>& actions,
                                   const System::UIString& caption)
    : QGraphicsVortWidget(owner.GraphicsWidget()), PointContextMenuBase(owner, point, caption),
      list_(new PointContextMenuList(this, ShownCaption(point, caption)))
{
    Core::Theme::ApplyWidgetStyle(this, false);
    connect(list_, &PointContextMenuList::SignalItemSelected, this, &PointContextMenu::Close, Qt::QueuedConnection);
    for (const boost::shared_ptr<System::ISimpleButton>& action : actions)
        list_->AddItem(new PointContextMenuItem(list_, action), 0);
    Layout();
    if (QGraphicsWidget* parent = parentWidget())
        parent->installEventFilter(this);
}

void PointContextMenu::Layout()
{
    QRectF screen;
    if (const auto screens = Resolve<System::IScreenManager>())
        screen = screens->GetFrameRect(System::IScreenFramePtr());
    else if (QGraphicsWidget* parent = parentWidget())
        screen = parent->rect();
    const qreal W = screen.width(), H = screen.height();
    setGeometry(0, 0, W, H);
    const QMargins padding = list_->padding();
    const QSizeF hint = list_->SizeHintForWidth(int(W - (padding.left() + padding.right())));
    const int w = int(hint.width());
    const int height = std::min(int(H - (padding.top() + padding.bottom())), int(hint.height()));
    const int x = qRound(W - w) / 2;
    const int y = qRound((H - height) * 0.5);
    list_->setGeometry(x, y, w, height);
}

void PointContextMenu::Close()
{
    hide();
    setParentItem(nullptr);
    deleteLater();
}

QVariant PointContextMenu::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemParentHasChanged && !told_ && value.value<QGraphicsItem*>() != owner_.GraphicsWidget()) {
        told_ = true;
        owner_.OnPointMenuClosed();
    }
    return QGraphicsVortWidget::itemChange(change, value);
}

bool PointContextMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()
        && (event->type() == QEvent::GraphicsSceneResize || event->type() == QEvent::GraphicsSceneMove))
        Layout();
    return QGraphicsVortWidget::eventFilter(watched, event);
}

void PointContextMenu::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void PointContextMenu::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (event->buttons() == Qt::NoButton)
        Close();
}

void PointContextMenu::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void PointContextMenu::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

SystemPointMenuItem::SystemPointMenuItem(const System::UIString& text,
                                         const boost::shared_ptr<System::ISimpleButton>& action)
    : text_(text), action_(action)
{
}

void SystemPointMenuItem::OnClicked()
{
    if (!action_ || !armed_)
        return;
    armed_ = false;
    emit SignalClicked();
    action_->OnClick();
}

SystemPointContextMenu::SystemPointContextMenu(CartoWidgetBase& owner, const System::IActiveObjectPtr& point,
                                               const QList<boost::shared_ptr<System::ISimpleButton>>&,
                                               const System::UIString& caption)
    : PointContextMenuBase(owner, point, caption)
{
}

SystemPointContextMenu::~SystemPointContextMenu()
{
    qDeleteAll(items_);
}

void SystemPointContextMenu::Close()
{
    // The platform's menu would be hidden here; this platform draws none.
    deleteLater();
}

void SystemPointContextMenu::OnItemClicked()
{
    handled_ = true;
}

void SystemPointContextMenu::OnMenuClosed()
{
    handled_ = true;
    QMetaObject::invokeMethod(this, "DoOnMenuClosed", Qt::QueuedConnection);
}

void SystemPointContextMenu::DoOnMenuClosed()
{
    owner_.OnPointMenuClosed();
    deleteLater();
}

bool UseSystemPointMenu()
{
    return false;
}

} // namespace Cartography
