#pragma once

#include "cartography/widget/CartoWidgetBase.h"

#include "carto/qt/CartoWidget.h"
#include "core/settings/ConfFormat.h" // QMargins as a Qt metatype
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QMargins>
#include <QPointer>

namespace Cartography {

// The map widget of the map screen: makes the engine's drawing widget over the city map of the
// map source component, feeds it touches, mouse, wheel and keys, lays it out and exposes the map
// position as properties. A missing map source leaves the widget without a map view. GUI thread.
class CartoWidget : public QGraphicsVortWidget, public CartoWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(QMargins calloutPadding READ calloutPadding WRITE setCalloutPadding)
    Q_PROPERTY(float zoomAnimationSec READ ZoomAnimationSec WRITE SetZoomAnimationSec)
    Q_PROPERTY(double MapPositionX READ MapPositionX WRITE SetMapPositionX)
    Q_PROPERTY(double MapPositionY READ MapPositionY WRITE SetMapPositionY)
    Q_PROPERTY(double MapPositionZ READ MapPositionZ WRITE SetMapPositionZ)
    Q_PROPERTY(double MapPositionScale READ MapPositionScale WRITE SetMapPositionScale)
    Q_PROPERTY(double MapPositionAngle READ MapPositionAngle WRITE SetMapPositionAngle)
public:
    // `frame` receives the identification of taps; not owned.
    explicit CartoWidget(QObject* frame, const MillisecondClock& clock = MonotonicMilliseconds);
    ~CartoWidget() override;

    QGraphicsWidget* GraphicsWidget() override { return this; }
    void Init(const StartRecord& start) override;
    void Deinit() override;
    // Once per Init: the map view over the map source's city, its input and its first view. An
    // engine failure is logged and leaves the widget without a map view.
    void CreateMapView() override;
    QObject* MapView() const override;
    QObject* Frame() const override { return frame_; }
    Carto::Viewport* Viewport() const override;
    void FitMapView() override;
    // The map view's geometry with its corners truncated toward zero.
    QRect MapViewRect() const override;
    ICallout* CreateCallout(const CalloutData& data) override;
    // The stored padding unless all four sides are negative, else the base's.
    QMargins CalloutPadding() const override;
    bool HasMapView() const { return mapView_ != nullptr; }

    QMargins calloutPadding() const { return calloutPadding_; }
    void setCalloutPadding(const QMargins& padding) { calloutPadding_ = padding; }
    double MapPositionX() const { return GetMapPosition().x; }
    double MapPositionY() const { return GetMapPosition().y; }
    double MapPositionZ() const { return GetMapPosition().z; }
    double MapPositionScale() const { return GetMapPosition().scale; }
    double MapPositionAngle() const { return GetMapPosition().angle; }
    // Each replaces one field of the position (coordinates truncated toward zero, saturating).
    void SetMapPositionX(double value);
    void SetMapPositionY(double value);
    void SetMapPositionZ(double value);
    void SetMapPositionScale(double value);
    void SetMapPositionAngle(double value);

public slots:
    void Relayout();
    void OnZoom(float scaleFactor);
    void OnStandardZoomIn();
    void OnStandardZoomOut();

private slots:
    void OnViewportSizeChanged();

protected:
    bool sceneEvent(QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    // Without a map screen around it the widget takes its keys itself.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void DropMapView();
    void BuildMapView();
    void SetPositionField(const boost::function<void(Carto::MapPosition&)>& change);

    QPointer<Carto::CartoGraphicsWidget> mapView_;
    QPointer<QObject> frame_;
    QMargins calloutPadding_{-1, -1, -1, -1};
};

} // namespace Cartography
