#include "ui/location/LocationStateIndicatorWidget.h"

#include "location/position/PositioningMethodNotification.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include <QGraphicsSceneMouseEvent>

namespace Location {

namespace {

constexpr int kIndicatorEdge = 1;

} // namespace

LocationStateIndicatorWidget::LocationStateIndicatorWidget()
    : GraphicsPanelPrimitive(Qt::Horizontal),
      sourceImage_(new GraphicsImagePrimitive(this)),
      satelliteImage_(new GraphicsImagePrimitive(this))
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setAcceptTouchEvents(true);
    sourceImage_->hide();
    satelliteImage_->hide();
    AddItem(satelliteImage_, StretchPreferred);
    AddItem(sourceImage_, StretchPreferred);
    ApplyTheme(this);
}

void LocationStateIndicatorWidget::MakeView(LocationStateIndicatorController& controller)
{
    IIndicatorEdges* edges = IIndicatorEdges::Installed();
    if (!edges)
        return;
    auto* widget = new LocationStateIndicatorWidget;
    connect(&controller, &LocationStateIndicatorController::SignalUpdateView, widget,
            &LocationStateIndicatorWidget::OnUpdate);
    widget->hide();
    int alignment = Qt::AlignLeft;
    widget->edgeWidgetId_ = edges->AddWidget(widget, kIndicatorEdge, &alignment, 0);
}

void LocationStateIndicatorWidget::OnUpdate(LocationStateIndicatorViewParams params)
{
    setVisible(params.visible);
    if (!params.visible)
        return;
    method_ = params.method;
    gpsActive_ = params.gpsActive;
    SetObjectNameAndApplyTheme(sourceImage_, params.sourceIcon);
    SetObjectNameAndApplyTheme(satelliteImage_, params.satelliteIcon);
    const bool sourceShown = !params.sourceIcon.isEmpty();
    const bool satelliteShown = !params.satelliteIcon.isEmpty();
    if (sourceImage_->isVisibleTo(this) == sourceShown && satelliteImage_->isVisibleTo(this) == satelliteShown)
        return;
    sourceImage_->setVisible(sourceShown);
    satelliteImage_->setVisible(satelliteShown);
    UpdateLayout();
    if (IIndicatorEdges* edges = IIndicatorEdges::Installed(); edges && edgeWidgetId_ >= 0)
        edges->RelayoutWidget(edgeWidgetId_);
}

void LocationStateIndicatorWidget::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (const auto notification = Resolve<IPositioningMethodNotification>())
        notification->ShowPositioningMethodNotification(method_, gpsActive_);
}

} // namespace Location
