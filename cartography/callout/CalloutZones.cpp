#include "cartography/callout/CalloutZones.h"

#include "cartography/callout/Callout.h"
#include "cartography/callout/ICalloutGraphicsActiveObject.h"
#include "system/build/IDisplayResolution.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace Cartography {

CalloutZone::CalloutZone(const CalloutBase& owner, QGraphicsItem* parent) : QGraphicsVortWidget(parent), owner_(owner)
{
    ApplyTheme();
}

const QMargins& CalloutZone::margins() const
{
    return owner_.CanPage() ? marginsWithArrows_ : marginsNormal_;
}

void CalloutZone::setMargins(const QMargins& margins)
{
    QGraphicsVortWidget::setMargins(margins);
    setMarginsNormal(margins);
    setMarginsWithArrows(margins);
}

CalloutSpace::CalloutSpace(QGraphicsItem* parent) : QGraphicsVortWidget(parent)
{
    ApplyTheme();
}

CalloutSpace::~CalloutSpace()
{
    ReleasePanel();
}

void CalloutSpace::ReleasePanel()
{
    if (!panel_)
        return;
    IGraphicsActiveObject* panel = panel_;
    panel_ = nullptr;
    panelType_ = System::IActiveObject::UnknownType;
    if (QGraphicsWidget* widget = panel->GetWidget())
        widget->setParentItem(nullptr);
    panel->DeferredDelete(false);
}

void CalloutSpace::UpdateFromObject(const System::IActiveObjectPtr& object)
{
    object_ = object;
    if (!object) {
        ReleasePanel();
        updateGeometry();
        return;
    }
    if (panel_ && panelType_ == object->GetType()) {
        panel_->SetActiveObject(object);
    } else {
        ReleasePanel();
        panel_ = GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<ICalloutGraphicsActiveObject>(), object);
        if (panel_) {
            panelType_ = object->GetType();
            if (QGraphicsWidget* widget = panel_->GetWidget()) {
                widget->setParentItem(this);
                widget->setGeometry(QRectF(QPointF(0, 0), size()));
                widget->show();
            }
        }
    }
    if (auto* callout = dynamic_cast<ICalloutGraphicsActiveObject*>(panel_)) {
        const int mode = callout->GetClickMode();
        if (mode == 1)
            secondary_ = ClickActionActivate;
        else if (mode == 2)
            secondary_ = ClickActionNoAction;
        if (QGraphicsWidget* widget = panel_->GetWidget())
            QGraphicsVortWidget::SetObjectNameAndApplyTheme(widget, QStringLiteral("callout"));
    }
    updateGeometry();
}

void CalloutSpace::Click()
{
    if (dynamic_cast<ICalloutGraphicsActiveObject*>(panel_) && secondary_ == ClickActionNoAction)
        return;
    Perform(primary_);
    emit SignalButtonClicked(object_);
}

void CalloutSpace::ClickSecondary()
{
    Perform(secondary_);
    emit SignalSecondaryClicked();
}

void CalloutSpace::Perform(int action)
{
    if (!object_)
        return;
    if (action == ClickActionActivate && object_->CanOpen())
        object_->Open();
    else if (action == ClickActionShowOnMap)
        object_->ShowOnMap();
}

QSizeF CalloutSpace::SizeHintForWidth(int width) const
{
    auto* widget = panel_ ? dynamic_cast<QGraphicsVortWidget*>(panel_->GetWidget()) : nullptr;
    return widget ? widget->SizeHintForWidth(width) : QSizeF(0, 0);
}

QSizeF CalloutSpace::SizeHintForHeight(int height) const
{
    auto* widget = panel_ ? dynamic_cast<QGraphicsVortWidget*>(panel_->GetWidget()) : nullptr;
    return widget ? widget->SizeHintForHeight(height) : QSizeF(0, 0);
}

void CalloutSpace::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    if (QGraphicsWidget* widget = panel_ ? panel_->GetWidget() : nullptr)
        widget->setGeometry(QRectF(QPointF(0, 0), size()));
}

void CalloutSpace::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void CalloutSpace::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (event->buttons() == Qt::NoButton && boundingRect().contains(event->pos()))
        Click();
}

namespace {

GraphicsAdvButtonPrimitive* MakeArrow(const char* name, QGraphicsItem* parent)
{
    auto* button = new GraphicsAdvButtonPrimitive(QString::fromLatin1(name), parent, new GraphicsImagePrimitive(),
                                                  GraphicsPanelPrimitive::StretchMinimal);
    button->setZValue(5.0);
    return button;
}

} // namespace

CalloutArrows::CalloutArrows()
    : GraphicsPanelPrimitive(Qt::Horizontal), left_(MakeArrow("Callout_left_arrow", this)),
      right_(MakeArrow("Callout_right_arrow", this))
{
    AddItem(left_, StretchPreferred);
    AddItem(right_, StretchPreferred);
    connect(left_, &GraphicsAdvButtonPrimitive::SignalClicked, this, &CalloutArrows::SignalClickedArrowLeft);
    connect(right_, &GraphicsAdvButtonPrimitive::SignalClicked, this, &CalloutArrows::SignalClickedArrowRight);
}

void CalloutArrows::SetButtonsVisible(bool left, bool right)
{
    left_->setVisible(left);
    right_->setVisible(right);
}

void CalloutArrows::SetButtonsEnabled(bool left, bool right)
{
    left_->setEnabled(left);
    right_->setEnabled(right);
}

namespace {

// The mouse events the drag catcher makes itself, so that it knows them when they come back.
class QGraphicsSceneMouseEventLocal : public QGraphicsSceneMouseEvent
{
public:
    explicit QGraphicsSceneMouseEventLocal(Type type) : QGraphicsSceneMouseEvent(type) {}
};

constexpr int long_press_ms = 500;
constexpr float drag_threshold_mm = 3.0f;

bool IsLocal(const QGraphicsSceneMouseEvent* event)
{
    return dynamic_cast<const QGraphicsSceneMouseEventLocal*>(event) != nullptr;
}

// The event's item positions re-expressed from `from`'s coordinates into `to`'s.
void RemapToItem(QGraphicsSceneMouseEvent* event, const QGraphicsItem* from, const QGraphicsItem* to)
{
    event->setButtonDownPos(Qt::LeftButton, from->mapToItem(to, event->buttonDownPos(Qt::LeftButton)));
    event->setPos(from->mapToItem(to, event->pos()));
    event->setLastPos(from->mapToItem(to, event->lastPos()));
}

} // namespace

CalloutDragZone::CalloutDragZone(Callout& owner, QGraphicsItem* parent) : QGraphicsVortWidget(parent), owner_(owner)
{
    longPress_.setSingleShot(true);
    longPress_.setTimerType(Qt::PreciseTimer);
    connect(&longPress_, &QTimer::timeout, this, &CalloutDragZone::OnLongPressTimeout);
    const auto display = Resolve<System::IDisplayResolution>();
    const float dpi = display ? display->GetDisplayResolution() : 250.0f;
    const int threshold = int(dpi / 25.4f * drag_threshold_mm);
    thresholdSquared_ = threshold * threshold;
    ApplyTheme();
}

CalloutDragZone::~CalloutDragZone()
{
    delete pending_;
}

void CalloutDragZone::Forward(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* target = owner_.GetMapViewItem();
    if (!target || !scene())
        return;
    RemapToItem(event, this, target);
    scene()->sendEvent(target, event);
}

void CalloutDragZone::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (IsLocal(event)) {
        event->ignore();
        return;
    }
    if (forwarding_) {
        Forward(event);
        return;
    }
    event->accept();
    if (pending_)
        return;
    pending_ = new QGraphicsSceneMouseEventLocal(event->type());
    pending_->setButton(event->button());
    pending_->setButtonDownPos(Qt::LeftButton, event->buttonDownPos(Qt::LeftButton));
    pending_->setButtonDownScenePos(Qt::LeftButton, event->buttonDownScenePos(Qt::LeftButton));
    pending_->setButtonDownScreenPos(Qt::LeftButton, event->buttonDownScreenPos(Qt::LeftButton));
    pending_->setButtons(event->buttons());
    pending_->setLastPos(event->lastPos());
    pending_->setLastScenePos(event->lastScenePos());
    pending_->setLastScreenPos(event->lastScreenPos());
    pending_->setModifiers(event->modifiers());
    pending_->setPos(event->pos());
    pending_->setScenePos(event->scenePos());
    pending_->setScreenPos(event->screenPos());
    pending_->setSource(event->source());
    pending_->setFlags(event->flags());
    dragging_ = false;
    forwarding_ = false;
    pressScreen_ = event->screenPos();
    pressScene_ = event->scenePos();
    longPress_.start(long_press_ms);
}

void CalloutDragZone::OnLongPressTimeout()
{
    if (!pending_)
        return;
    longPress_.stop();
    if (dragging_ || forwarding_)
        return;
    dragging_ = true;
    owner_.SetDragMode(true);
    bodyAtStart_ = owner_.GetBody()->pos();
}

void CalloutDragZone::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (forwarding_) {
        Forward(event);
        return;
    }
    event->accept();
    if (!pending_)
        return;
    if (dragging_) {
        QGraphicsWidget* body = owner_.GetBody();
        body->setPos(event->scenePos() - pressScene_ + bodyAtStart_);
        body->update();
        QGraphicsItem* view = owner_.GetMapViewItem();
        const QPointF mapped = view ? mapToItem(view, event->pos()) : event->pos();
        const QPoint p(int(mapped.x()), int(mapped.y()));
        if (owner_.IsNearViewportEdge(p))
            owner_.StartMapShift(p);
        else if (owner_.IsMapShiftActive())
            owner_.StopMapShift();
        return;
    }
    const int dx = int(event->screenPos().x() - pressScreen_.x());
    const int dy = int(event->screenPos().y() - pressScreen_.y());
    if (dx * dx + dy * dy >= thresholdSquared_) {
        forwarding_ = true;
        longPress_.stop();
        Forward(pending_);
        Forward(event);
    }
}

void CalloutDragZone::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (IsLocal(event)) {
        event->ignore();
        return;
    }
    if (forwarding_)
        Forward(event);
    if (pending_ && event->buttons() == Qt::NoButton) {
        longPress_.stop();
        if (dragging_ || forwarding_) {
            const bool wasDragging = dragging_;
            dragging_ = false;
            forwarding_ = false;
            if (owner_.IsMapShiftActive())
                owner_.StopMapShift();
            if (wasDragging) {
                owner_.SetDragMode(false);
                owner_.DropAtCurrentPlace();
            }
        } else if (scene()) {
            // A tap: the press and a release go again to the scene, past this catcher, to the
            // content under it.
            QCoreApplication::postEvent(scene(), pending_);
            pending_ = nullptr;
            auto* release = new QGraphicsSceneMouseEventLocal(event->type());
            release->setButton(event->button());
            release->setButtons(event->buttons());
            release->setScenePos(event->scenePos());
            release->setScreenPos(event->screenPos());
            QCoreApplication::postEvent(scene(), release);
        }
        delete pending_;
        pending_ = nullptr;
    }
    event->accept();
}

} // namespace Cartography
