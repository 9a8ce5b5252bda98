#include "cartography/callout/Callout.h"

#include "cartography/callout/CalloutZones.h"
#include "cartography/edges/ICartoEdgeWidgets.h"
#include "cartography/widget/CartoWidgetBase.h"
#include "core/common/ICartoHelp.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include "carto/view/ScreenCoordinates.h"
#include "carto/view/Viewport.h"

#include <QGraphicsScene>
#include <QTouchEvent>

#include <algorithm>

namespace Cartography {

namespace {

// Above this scale a callout points at its object's ground position.
constexpr float height_scale_limit = 4000.0f;
constexpr qreal drag_opacity = 0.33;

bool HasTouchScreen()
{
    const auto devices = Resolve<Core::IInputDevices>();
    return devices && devices->HasTouchScreen();
}

int Truncated(qreal value)
{
    return int(value);
}

} // namespace

Callout::Callout(CartoWidgetBase& widget, const CalloutData& data, const ICalloutMaker::DataChanged& dataChanged,
                 const ICalloutMaker::Reopen& reopen)
    : QGraphicsVortWidget(widget.GraphicsWidget()), CalloutBase(widget, data, dataChanged, reopen),
      body_(new CalloutZone(*this, this)), arrow_(new GraphicsImagePrimitive(body_, QStringLiteral("Callout_pointer_arrow"))),
      dragText_(new GraphicsTextPrimitive(QStringLiteral("Callout_drag_text"), body_)),
      content_(new CalloutSpace(body_))
{
    arrow_->setZValue(2.0);
    dragText_->setText(System::UIString("Callout", "Drag this to new place"));
    dragText_->hide();
    dragText_->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);

    const auto edges = Resolve<ICartoEdgeWidgets>();
    if (edges && CanPage() && HasTouchScreen()) {
        arrows_ = new CalloutArrows();
        arrowsId_ = edges->AddWidget(arrows_, 1, Qt::AlignRight, -100500);
        if (arrowsId_ < 0) {
            delete arrows_;
            arrows_ = nullptr;
        } else {
            arrows_->hide();
            arrows_->setZValue(5.0);
            connect(arrows_, &CalloutArrows::SignalClickedArrowLeft, this, &Callout::OnLeft);
            connect(arrows_, &CalloutArrows::SignalClickedArrowRight, this, &Callout::OnRight);
        }
    }

    dragZone_ = new CalloutDragZone(*this, body_);
    dragZone_->setZValue(10.0);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(dragZone_, QStringLiteral("Callout_drag_zone"));

    if (HasTouchScreen()) {
        auto* image = new GraphicsImagePrimitive();
        closeButton_ = new GraphicsAdvButtonPrimitive(QStringLiteral("CalloutCloseButton"), this, image,
                                                      GraphicsPanelPrimitive::StretchExpanding);
        closeButton_->setZValue(2.0);
        connect(closeButton_, &GraphicsAdvButtonPrimitive::SignalClicked, this, &Callout::OnClose);
    }

    SetCurrentObject(data.object);
    hide();
    setZValue(1.0);
}

Callout::~Callout()
{
    // Deleted with the map widget, without Close: the paging buttons still leave the edge bar.
    if (arrows_)
        if (const auto edges = Resolve<ICartoEdgeWidgets>())
            edges->DeleteWidget(arrowsId_);
}

QPoint Callout::GetAnchorOffset() const
{
    return QPoint((right_ - left_) / 2, 0);
}

QRect Callout::GetRect() const
{
    return QRect(left_, top_, right_ - left_, bottom_ - top_);
}

QGraphicsWidget* Callout::GetBody() const
{
    return body_;
}

QGraphicsItem* Callout::GetMapViewItem() const
{
    return dynamic_cast<QGraphicsWidget*>(Widget().MapView());
}

void Callout::SetVisibleTrue()
{
    show();
}

void Callout::OnLeft()
{
    ShowPrevious();
}

void Callout::OnRight()
{
    ShowNext();
}

void Callout::OnClose()
{
    Close();
}

bool Callout::ActivateContent()
{
    content_->Click();
    return true;
}

void Callout::RefreshContent()
{
    content_->UpdateFromObject(GetObject());
    UpdateLayout();
    EventMapPositionChanged();
}

void Callout::ShowArrows(bool shown)
{
    if (!arrows_)
        return;
    arrows_->setVisible(shown);
    arrows_->SetButtonsVisible(shown && HasPrevious(), shown && HasNext());
}

void Callout::UpdateLayout()
{
    Carto::Viewport* viewport = Widget().Viewport();
    if (dragMode_ || !isVisible() || !viewport)
        return;
    const Carto::Size<unsigned int> screen = viewport->size();
    const int W = int(screen.width), H = int(screen.height);
    const QMargins padding = Widget().CalloutPadding();
    const int minWidth = Truncated(body_->minWidth());
    const int maxWidth = Truncated(body_->maxWidth());
    int available = W - (padding.left() + padding.right());
    if (body_->maxWidth() > 0)
        available = std::min(available, maxWidth);
    if (body_->minWidth() > 0)
        available = std::max(available, minWidth);

    QSizeF hint = content_->SizeHintForWidth(available);
    const QSizeF atHeight = content_->SizeHintForHeight(Truncated(hint.height()));
    if (atHeight.width() < hint.width())
        hint = content_->SizeHintForWidth(
            std::max(std::min(minWidth, available), std::min(Truncated(atHeight.width()), available)));
    const int cw = std::max(std::min(minWidth, available), std::min(Truncated(hint.width()), available));
    const int ch = Truncated(hint.height());

    const QMargins m = body_->margins();
    const QSizeF bodySize(cw + m.left() + m.right(), ch + m.top() + m.bottom());
    const QSizeF arrowSize = arrow_->SizeHintForWidth(Truncated(bodySize.width()));
    arrow_->setGeometry(RoundHalfUp((bodySize.width() - arrowSize.width()) * 0.5), 0, arrowSize.width(),
                        arrowSize.height());
    content_->setGeometry(m.left(), m.top(), cw, ch);
    dragZone_->setGeometry(m.left(), 0, Truncated(cw + m.left()) - m.left(), bodySize.height());
    resize(W, H);
    body_->resize(bodySize);
    PlaceCloseButton();
    if (arrows_) {
        ShowArrows(CanPage());
        arrows_->SetButtonsEnabled(HasPrevious(), HasNext());
    }
    UpdateHelpHint();
}

bool& Callout::PagingHintPending()
{
    static bool pending = true; // GUI thread only
    return pending;
}

void Callout::UpdateHelpHint()
{
    if (!PagingHintPending())
        return;
    const auto help = Resolve<ICartoHelp>();
    if (CanPage()) {
        PagingHintPending() = false;
        const auto devices = Resolve<Core::IInputDevices>();
        if (devices && !devices->HasTouchScreen() && help)
            help->Show(QStringLiteral("callout_help"), -1);
    } else if (help) {
        help->Hide(QStringLiteral("callout_help"));
    }
}

void Callout::EventMapPositionChanged()
{
    Carto::Viewport* viewport = Widget().Viewport();
    if (dragMode_ || !viewport)
        return;
    const QRect view = Widget().MapViewRect();
    const QSizeF size = body_->size();
    System::MapPoint p = GetMapPoint();
    if (Widget().GetMapPosition().scale > height_scale_limit)
        p.z = 0;
    const Carto::Point2d<float> s = viewport->screen_coordinates().map_to_screen_f({p.x, p.y, p.z});
    const int x = RoundHalfUp(s.x - size.width() * 0.5 + view.left());
    const qreal y = s.y + view.top();
    body_->setGeometry(x, y, size.width(), size.height());
    left_ = Truncated(x - view.left());
    top_ = Truncated(y - view.top());
    right_ = Truncated(left_ + size.width());
    bottom_ = Truncated(top_ + size.height());
    PlaceCloseButton();
    update();
}

void Callout::EventViewportSizeChanged()
{
    if (dragMode_)
        return;
    UpdateLayout();
    EventMapPositionChanged();
}

void Callout::PlaceCloseButton()
{
    if (!closeButton_)
        return;
    const QPointF corner = body_->pos();
    const QSizeF size = closeButton_->effectiveSizeHint(Qt::PreferredSize);
    const qreal arrowHeight = arrow_->boundingRect().height();
    closeButton_->setGeometry(corner.x() - RoundHalfUp(size.width() * 0.5),
                              corner.y() - RoundHalfUp(size.height() * 0.5) + arrowHeight, size.width(),
                              size.height());
}

QVariant Callout::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged && value.toBool() && Widget().Viewport()) {
        UpdateLayout();
        EventMapPositionChanged();
    }
    return QGraphicsVortWidget::itemChange(change, value);
}

bool Callout::sceneEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        const auto points = static_cast<QTouchEvent*>(event)->touchPoints();
        if (points.size() > 1)
            return false;
        if (points.size() == 1) {
            const QPointF pos = points.front().pos();
            const int x = Truncated(pos.x()), y = Truncated(pos.y());
            if (x < left_ || x > right_ || y < top_ || y > bottom_)
                return false;
        }
        break;
    }
    default:
        break;
    }
    return QGraphicsVortWidget::sceneEvent(event);
}

void Callout::SetDragMode(bool on)
{
    if (on == dragMode_)
        return;
    dragMode_ = on;
    if (on) {
        const QMargins m = body_->margins();
        const QSizeF size = body_->size();
        dragText_->setGeometry(m.left(), m.top(), size.width() - (m.left() + m.right()),
                               size.height() - (m.top() + m.bottom()));
        dragText_->show();
        content_->hide();
        if (arrows_)
            arrows_->SetButtonsVisible(false, false);
        if (closeButton_)
            closeButton_->hide();
        body_->setOpacity(drag_opacity);
    } else {
        dragText_->hide();
        content_->show();
        if (arrows_)
            arrows_->SetButtonsVisible(HasPrevious(), HasNext());
        if (closeButton_)
            closeButton_->show();
        body_->setOpacity(1.0);
        UpdateLayout();
    }
}

void Callout::DropAtCurrentPlace()
{
    QGraphicsItem* view = GetMapViewItem();
    QGraphicsWidget* host = Widget().GraphicsWidget();
    const QPointF corner = view && host ? host->mapToItem(view, body_->pos()) : body_->pos();
    const QPoint tip = GetAnchorOffset();
    const Carto::Point2d<int> drop{Truncated(corner.x() + tip.x()), Truncated(corner.y() + tip.y())};
    CartoWidgetBase& widget = Widget();
    Close();
    widget.IdentifyAt(drop);
}

void Callout::Close()
{
    if (closed_)
        return;
    closed_ = true;
    Widget().RemoveCallout(this);
    if (arrows_) {
        arrows_ = nullptr;
        if (const auto edges = Resolve<ICartoEdgeWidgets>())
            edges->DeleteWidget(arrowsId_);
        arrowsId_ = -1;
    }
    setParentItem(nullptr);
    if (scene())
        scene()->removeItem(this);
    deleteLater();
}

} // namespace Cartography
