#pragma once

#include "cartography/edges/EdgeWidgetsContainer.h"
#include "cartography/edges/ZoomPanel.h"
#include "cartography/widget/CartoWidgetBase.h"

#include "carto/qt/CartoWidget.h"
#include "core/settings/ConfFormat.h" // QMargins as a Qt metatype
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"
#include "ui/toolkit/buttons/GraphicsAnimationPrimitive.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QTimer>

class TargetCross;

namespace Cartography {

class IndoorElevatorWidget;

// The floor chooser shown while a building's plans are: its edge id, the orientation it was
// built for (1 portrait, 0 landscape, 2 not yet), the building's floors and the floor shown.
struct IndoorContext
{
    int edgeId = -1;
    int portrait = 2;
    boost::shared_ptr<Core::IBuildingIndoorData> plans;
    int floorIndex = 0;
};

// The map widget of the map screen: makes the engine's drawing widget over the city map of the
// map source component, feeds it touches, mouse, wheel and keys, puts its controls on the map's
// edges, keeps the target cross and the long-press animation, and exposes the map position as
// properties. A missing component leaves out what needs it. GUI thread.
class CartoWidget : public QGraphicsVortWidget, public CartoWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(QMargins calloutPadding READ calloutPadding WRITE setCalloutPadding)
    Q_PROPERTY(float zoomAnimationSec READ ZoomAnimationSec WRITE SetZoomAnimationSec)
    Q_PROPERTY(qreal MapTargetCrossScreenX READ MapTargetCrossScreenX)
    Q_PROPERTY(qreal MapTargetCrossScreenY READ MapTargetCrossScreenY)
    Q_PROPERTY(double MapTargetCrossCartoX READ MapTargetCrossCartoX)
    Q_PROPERTY(double MapTargetCrossCartoY READ MapTargetCrossCartoY)
    Q_PROPERTY(double MapTargetCrossLongitude READ MapTargetCrossLongitude)
    Q_PROPERTY(double MapTargetCrossLatitude READ MapTargetCrossLatitude)
    Q_PROPERTY(double MapPositionX READ MapPositionX WRITE SetMapPositionX)
    Q_PROPERTY(double MapPositionY READ MapPositionY WRITE SetMapPositionY)
    Q_PROPERTY(double MapPositionZ READ MapPositionZ WRITE SetMapPositionZ)
    Q_PROPERTY(double MapPositionScale READ MapPositionScale WRITE SetMapPositionScale)
    Q_PROPERTY(double MapPositionAngle READ MapPositionAngle WRITE SetMapPositionAngle)
    Q_PROPERTY(double MapPositionLongitude READ MapPositionLongitude WRITE SetMapPositionLongitude)
    Q_PROPERTY(double MapPositionLatitude READ MapPositionLatitude WRITE SetMapPositionLatitude)
public:
    // `frame` receives the identification of taps; not owned.
    explicit CartoWidget(QObject* frame, const MillisecondClock& clock = MonotonicMilliseconds);
    ~CartoWidget() override;

    QGraphicsWidget* GraphicsWidget() override { return this; }
    // Attaches the edges and builds the controls, drops a former map view, then the base's.
    void Init(const StartRecord& start) override;
    // Removes the controls and detaches the edges, then the base's.
    void Deinit() override;
    // Once per Init: the map view over the map source's city, its input and its first view. An
    // engine failure is logged and leaves the widget without a map view.
    void CreateMapView() override;
    QObject* MapView() const override;
    void OnFrameShowing() override;
    // The text in the notification console; nothing without one.
    void ShowMessage(const QString& text) override;
    void OnFrameShown() override;
    // (INT_MAX, INT_MAX) without a cross.
    Carto::Point2d<int> TargetCrossPoint() const override;
    QObject* Frame() const override { return frame_; }
    Carto::Viewport* Viewport() const override;
    void FitMapView() override;
    // The map view's geometry with its corners truncated toward zero.
    QRect MapViewRect() const override;
    ICallout* CreateCallout(const CalloutData& data) override;
    // Null for no items; the menu widget itself comes with the map screen.
    IPointContextMenu* CreatePointContextMenu(const System::IActiveObjectPtr& object,
                                              const QList<boost::shared_ptr<System::ISimpleButton>>& items,
                                              const System::UIString& caption) override;
    // Opens the menu after the current event has been handled.
    void ShowPointContextMenu(const System::IActiveObjectPtr& object) override;
    // The stored padding unless all four sides are negative, else the base's.
    QMargins CalloutPadding() const override;
    void OnLongPressStarted(const Carto::Point2d<int>& point) override;
    // Only while the widget is visible the base opens the point menu.
    void OnLongPressCompleted(const Carto::Point2d<int>& point) override;
    void OnLongPressCancelled(const Carto::Point2d<int>& point) override;
    void OnKeyboardLongTouchStarted() override;
    void OnKeyboardLongTouchStopped() override;
    // Also enables the zoom buttons by the scale's distance from its limits.
    void NotifyPositionTrackers(bool byUser) override;
    // The floor chooser comes and goes with the indoor view (touch phones only).
    void OnIndoorModeEntered(const boost::shared_ptr<Core::IBuildingIndoorData>& building, int planIndex) override;
    void OnIndoorModeLeft() override;
    void ClearMarkedPlans() override;
    const boost::shared_ptr<IndoorContext>& GetIndoorContext() const { return indoorContext_; }
    bool HasMapView() const { return mapView_ != nullptr; }
    // The system's short notices; false and nothing without the toaster.
    static bool IsToasterAvailable();
    static void ShowToast(const System::UIString& text);

    // The controls on the map's edges.
    virtual void BuildZoomPanel();
    virtual void RemoveJamWidgets();
    virtual void BuildTopButtons();
    virtual void BuildTestButtons();
    static bool HasTouchScreen();
    // The value from "Additional.conf" when it holds the key, else from the settings.
    static QString ReadTestButtonText(const QString& group, const QString& key, const QString& defaultValue);
    ZoomPanel* GetZoomPanel() const { return zoomPanel_; }
    EdgeWidgetsContainer* EdgesContainer() const { return edges_; }
    const QList<int>& TopEdgeIds() const { return topIds_; }
    const QList<int>& RightEdgeIds() const { return rightIds_; }
    const QList<int>& BottomEdgeIds() const { return bottomIds_; }
    TargetCross* GetTargetCross() const { return cross_; }
    GraphicsAnimationPrimitive* LongPressAnimation() const { return longPress_; }
    // Each stage of a held selection key lasts this long (ms).
    int KeyboardLongTouchInterval() const { return keyboardLongTouchTimer_.interval(); }

    QMargins calloutPadding() const { return calloutPadding_; }
    void setCalloutPadding(const QMargins& padding) { calloutPadding_ = padding; }
    qreal MapTargetCrossScreenX() const { return TargetCrossPoint().x; }
    qreal MapTargetCrossScreenY() const { return TargetCrossPoint().y; }
    double MapTargetCrossCartoX() const;
    double MapTargetCrossCartoY() const;
    double MapTargetCrossLongitude() const;
    double MapTargetCrossLatitude() const;
    double MapPositionX() const { return GetMapPosition().x; }
    double MapPositionY() const { return GetMapPosition().y; }
    double MapPositionZ() const { return GetMapPosition().z; }
    double MapPositionScale() const { return GetMapPosition().scale; }
    double MapPositionAngle() const { return GetMapPosition().angle; }
    double MapPositionLongitude() const;
    double MapPositionLatitude() const;
    // Each replaces one field of the position (coordinates truncated toward zero, saturating).
    void SetMapPositionX(double value);
    void SetMapPositionY(double value);
    void SetMapPositionZ(double value);
    void SetMapPositionScale(double value);
    void SetMapPositionAngle(double value);
    // Replaces x (or y) by the map point of the new longitude (or latitude); nothing when the
    // conversion fails or the value is not a valid coordinate.
    void SetMapPositionLongitude(double value);
    void SetMapPositionLatitude(double value);

    // The open data file's minimum map scale; 0 without the data-file component.
    float DataFileMinScale() const;

signals:
    void SignalSetMarkedPlans(Core::PlanDataKeysSet plans_keys);

public slots:
    void Relayout();
    void OnZoom(float scaleFactor);
    void OnStandardZoomIn();
    void OnStandardZoomOut();
    void OnZoomPressed(ZoomPanel::ZoomDirection direction);
    void OnZoomReleased(ZoomPanel::ZoomDirection direction);
    // On touch phones only on explicit request; keyboard phones always show it.
    void ShowTargetCross(bool explicitRequest) override;
    void ShowTargetCross() { ShowTargetCross(false); }
    void HideTargetCross() override;

protected slots:
    void OnKeyboardLongTouchTimerSlot();

private slots:
    void OnViewportSizeChanged();
    void ShowPointContextMenuPrivate(System::IActiveObjectPtr object);
    void OnGotoMainMenu();
    void OnTestButtonClicked();
    // A floor picked in the chooser.
    void OnChangeIndoorPlan(Core::IndoorPlanData indoor_plan_data);
    void OnIndoorPlansLoaded(Core::PlanDataKeysSet plans_keys);

protected:
    bool sceneEvent(QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    // Without a map screen around it the widget takes its keys itself.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void DropMapView();
    void BuildMapView();
    // Puts the cross in the middle of the widget, shown or not.
    void CentreTargetCross();
    void SetPositionField(const boost::function<void(Carto::MapPosition&)>& change);
    // The map point under the cross; none without a view or when the cross's coordinate on the
    // axis is 0.
    boost::optional<Carto::Point2d<int>> CrossMapPoint(bool xAxis) const;
    // The geographic point of the map point; empty without the map data or a conversion.
    boost::optional<std::pair<double, double>> GeoOf(const Carto::Point2d<int>& mapPoint) const;
    void SetGeoField(double value, bool longitude);
    // Deletes the widgets of the list from the edges; the caller empties the list.
    static void RemoveEdgeWidgets(const QList<int>& ids);
    int AddEdgeWidget(QGraphicsWidget* widget, int edge, Qt::Alignment alignment, int priority, QList<int>& ids);
    void ShowFloorChooser(const boost::shared_ptr<Core::IBuildingIndoorData>& building, int floorIndex);
    void BuildFloorChooser(IndoorContext& context);
    void RemoveFloorChooser();
    // The map view's rectangle, else the widget's.
    QRectF ReferenceRect() const;

    QList<int> jamIds_;
    QList<int> rightIds_;
    QList<int> topIds_;
    QList<int> bottomIds_;
    QPointer<Carto::CartoGraphicsWidget> mapView_;
    QPointer<QObject> frame_;
    QMargins calloutPadding_{-1, -1, -1, -1};
    QPointer<EdgeWidgetsContainer> edges_;
    QPointer<GraphicsAnimationPrimitive> longPress_;
    TargetCross* cross_ = nullptr;
    QTimer keyboardLongTouchTimer_;
    bool keyboardLongTouchStage_ = false;
    QPointer<ZoomPanel> zoomPanel_;
    int jamPanelId_ = -1;
    boost::shared_ptr<IndoorContext> indoorContext_;
};

} // namespace Cartography
