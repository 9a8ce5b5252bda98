#pragma once

#include "cartography/screen/IReferencePoint.h"
#include "cartography/widget/CartoWidgetTypes.h"
#include "core/indoor/BuildingIndoorData.h"
#include "cartography/widget/E3DToolsManager.h"
#include "cartography/widget/LongTap.h"
#include "cartography/widget/MapKeys.h"
#include "cartography/widget/ScaleToSlopeManager.h"

#include "carto/view/MapPosition.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <QMargins>
#include <QRect>
#include <QSet>

#include <array>
#include <string>

class QGraphicsWidget;
class QKeyEvent;
class QObject;

namespace Carto {
class IViewport;
class Viewport;
class IMapPositionClipper;
} // namespace Carto
namespace Map {
namespace IO {
class IFolder;
}
} // namespace Map

namespace System {
class ISimpleButton;
class UIString;
} // namespace System

namespace Cartography {

class NaviEventProcessor;

// The map widget as the map screen sees it: the binding to the map view engine (input tools,
// moves and zoom, the style, identification, callouts and keys), the same for any map screen.
// The derived widget supplies the engine's drawing widget, the frame and the overlay widgets.
// Every operation needing the engine does nothing, or answers its empty value, while Viewport()
// is null. Not a QObject; GUI thread only; nothing throws.
class CartoWidgetBase
{
public:
    // What the frame starts the widget with.
    struct StartRecord
    {
        int traffic = 0;
        // 2 flat, 3 perspective.
        int projection = 2;
        boost::optional<Carto::MapPosition> start;
    };

    // `clock` times the key accelerators.
    explicit CartoWidgetBase(const MillisecondClock& clock = MonotonicMilliseconds);
    virtual ~CartoWidgetBase();
    CartoWidgetBase(const CartoWidgetBase&) = delete;
    CartoWidgetBase& operator=(const CartoWidgetBase&) = delete;

    virtual QGraphicsWidget* GraphicsWidget() = 0;
    virtual void Init(const StartRecord& start);
    virtual void Deinit();
    virtual void DetachNaviEventProcessor();
    // The base part, run after the derived widget made its engine widget: clips positions to the
    // map box and follows the navigator's position.
    virtual void CreateMapView();

    // Callouts and the point menu.
    // 2 with a point menu open, 1 with callouts, else 0.
    virtual int GetCalloutState() const;
    virtual System::IActiveObjectPtr GetShownObject() const;
    virtual void CloseCallouts();
    // From the first open callout; the empty record when none is open.
    virtual CalloutData GetCalloutData() const;
    virtual bool HasCallouts() const;
    // Closes the open callouts first; null when the derived widget makes none.
    virtual ICallout* ShowCallout(const CalloutData& data);
    virtual void ShowCalloutInView(const CalloutData& data, const FlyContext& context);
    virtual void MoveToObjectAndShowCallout(const CalloutData& data, const FlyContext& context);
    virtual void ShowMessage(const QString& text);

    // Moves: the scale of `ShowPoints` fits the points around the centre (see ScaleToShowPoints);
    // the map turns to `azimuth` when given, else keeps the centre's angle.
    virtual void ShowPoints(const QList<System::MapPoint>& points, int mode, const Carto::MapPosition& centre,
                            int animation, const boost::optional<float>& minScale, bool skipIfMoving,
                            const boost::optional<float>& azimuth = boost::none);
    // 3 perspective, 2 flat; without a viewport the start record's, else 2.
    virtual int GetProjection() const;
    // Only after Init and when it changes: the projection, then the style.
    virtual void SetProjection(int projection);
    // The display's DPI (250 without a display component), times 1.5 with big fonts.
    virtual float EffectiveDpi() const;
    // The start position at once, else the whole map at angle 0.
    virtual void ShowInitialView();
    // The navigator's position; all zeros without a viewport.
    virtual Carto::MapPosition GetMapPosition() const;
    virtual float FitScaleForPoint(const System::MapPoint& centre, const System::MapPoint& point) const;
    virtual float FitScaleForPoints(const System::MapPoint& centre, const QList<System::MapPoint>& points) const;
    virtual float GetMinScale() const;
    virtual float GetMaxScale() const;
    // The map points of the screen corners (0, 0), (w, 0), (w, h), (0, h).
    virtual std::array<System::MapPoint, 4> GetVisibleArea() const;
    virtual QSize GetViewportSize() const;
    virtual bool IsLayerVisible(const std::wstring& name) const;
    virtual void SetLayerVisible(const std::wstring& name, bool visible);
    // The central move: 100 jumps, 200 flies (linear or parabolic), any other animation only
    // stores the request. With skipIfMoving nothing happens while a motion runs. The completion
    // runs when the move ends.
    virtual void FlyTo(const Carto::MapPosition& target, const FlyContext& context, bool skipIfMoving,
                       const boost::function<void()>& completion);
    virtual void ClosePointMenu();
    virtual void DismissPointMenu();
    virtual void OnFrameShowing();
    virtual void OnFrameShown();
    virtual void OnFrameHiding();
    virtual void HandleKeyPress(QKeyEvent* event);
    virtual void HandleKeyRelease(QKeyEvent* event);
    // Closes the point menu and the callouts; whether one was open.
    virtual bool CloseOverlays();

    // Zoom: factors below 1 zoom in. Without a point the zoom centre, else the view's middle,
    // stays put.
    virtual void ZoomByOverTime(const boost::optional<Carto::Point2d<int>>& point, float factor, float seconds);
    virtual void ZoomBy(const boost::optional<Carto::Point2d<int>>& point, float factor);
    virtual void StopMovement();
    virtual void ZoomInStep();
    virtual void ZoomOutStep();
    virtual void StartZoomingIn();
    virtual void StartZoomingOut();
    virtual void SetZoomCenter(const boost::optional<System::MapPoint>& centre);
    // Directions 1 up, 2 down, 3 left, 4 right on screen.
    virtual void ShiftByKey(int direction);
    // Direction 1 lowers the angle, any other raises it.
    virtual void RotateByKey(int direction);
    virtual void ShowTargetCross(bool explicitRequest);
    virtual void HideTargetCross();
    // (INT_MAX, INT_MAX) when there is no cross.
    virtual Carto::Point2d<int> TargetCrossPoint() const;
    virtual void IdentifyAt(const Carto::Point2d<int>& point);
    virtual void NotifyMapMoved();
    virtual void NotifyPositionTrackers(bool byUser);
    virtual QObject* MapView() const = 0;
    virtual bool HasTrafficStyle() const;
    virtual void AttachTools();
    virtual void AttachNaviEventProcessor();
    // The map screen frame; it receives "EventIdentify".
    virtual QObject* Frame() const = 0;
    virtual Carto::Viewport* Viewport() const = 0;
    virtual void FitMapView() = 0;
    virtual QRect MapViewRect() const = 0;
    // Hands the frame the tapped point, its map point and the objects found there, queued.
    virtual void Identify(const Carto::Point2d<int>& point, const QList<IdentifiedE3DObject>& objects);
    virtual bool ZoomInAt(const Carto::Point2d<int>& point);
    virtual bool ZoomOutAt(const Carto::Point2d<int>& point);
    virtual void OnKeyboardLongTouchStarted();
    virtual void OnKeyboardLongTouchStopped();
    virtual void OnMapInteraction(const Carto::Shift3d<int>& shift, float rotation, float scale);
    virtual void OnLongPressStarted(const Carto::Point2d<int>& point);
    virtual void OnLongPressCompleted(const Carto::Point2d<int>& point);
    virtual void OnLongPressCancelled(const Carto::Point2d<int>& point);
    // 5 percent of the view's width left and right, of its height top and bottom.
    virtual QMargins CalloutPadding() const;
    virtual ICallout* CreateCallout(const CalloutData& data) = 0;
    virtual void RemoveCallout(ICallout* callout);
    virtual void OnZoomKeyReleased();
    // Places the map point at the screen point at the scale of the context's zoom mode.
    virtual void FlyToShow(const Carto::MapPosition& hint, const System::MapPoint& point,
                           const Carto::Point2d<int>& screenPoint, const FlyContext& context);
    virtual void MoveTo(const Carto::MapPosition& position, const FlyContext& context);
    virtual float ScaleToShowPoints(const Carto::MapPosition& position, const QList<System::MapPoint>& points, int mode,
                                    const boost::optional<float>& minScale) const;
    virtual void OnPointMenuClosed();
    // The point menu for the object, from the buttons registered as "carto_context_point":
    // available ones only, those registered as "carto_point_menu_required_valid_mappoint" only
    // for an object inside the city map, ordered by their order keys.
    virtual void ShowPointContextMenu(const System::IActiveObjectPtr& object);
    virtual void ShowPointMenu(const QList<boost::shared_ptr<System::ISimpleButton>>& items,
                               const System::UIString& caption);
    // The derived widget's menu over the items; null when it makes none.
    virtual IPointContextMenu* CreatePointContextMenu(const System::IActiveObjectPtr& object,
                                                      const QList<boost::shared_ptr<System::ISimpleButton>>& items,
                                                      const System::UIString& caption) = 0;
    // The shown object (point menu or callout), else the geocoder's place under the target cross,
    // with half the view's diagonal as radius; the empty record without either.
    virtual IReferencePoint::Data GetReferencePoint();
    // The geocoder's object for the point at the position's scale; null without a geocoder.
    virtual System::IActiveObjectPtr GeocodeAt(const QList<IdentifiedE3DObject>& objects,
                                               const Carto::MapPosition& position);
    // The density-specific style file when the folder has it, else the plain one.
    virtual std::string FindBestStyleXml(const boost::shared_ptr<Map::IO::IFolder>& folder, int traffic,
                                         int projection) const;
    virtual std::string StyleFileName(int traffic, int projection, bool densityAware) const;
    virtual boost::shared_ptr<Map::IO::IFolder> GetStyleFolder() const;
    virtual void ApplyProjection(int projection);
    virtual void ReloadStyle();
    virtual void SetPendingFly(const FlyContext& context, const boost::function<void()>& completion);
    virtual void DropPendingCallout();
    virtual void OnFlyFinished();
    virtual void OnMapPositionChanged(const Carto::MapPosition& position);

    // Indoor plans: the plan shown on entering a building is the one a running move asked for,
    // else the one last shown there, else the building's default.
    virtual void RememberIndoorPlan(const Core::IndoorPlanDataUniqueKey& key);
    virtual void EnterIndoorView(const Carto::ComplexId& building);
    virtual void ExitIndoorView();
    virtual void SelectIndoorPlan(const Core::IndoorPlanDataUniqueKey& key);
    virtual void OnIndoorModeEntered(const boost::shared_ptr<Core::IBuildingIndoorData>& building, int planIndex);
    virtual void OnIndoorModeLeft();
    virtual void ClearMarkedPlans();

    // Non-virtual helpers.
    void LongTouch(const Carto::Point2d<int>& point, Carto::LongTouchStage stage);
    // False while another screen picks a point on the map.
    bool CanShowPointMenu() const;
    // Whether the object has a point and it lies inside the city map.
    static bool HasValidMapPoint(const System::IActiveObjectPtr& object);
    // The entries of the point menu for an object whose point is valid or not, in menu order.
    static QList<boost::shared_ptr<System::ISimpleButton>> PointMenuItems(bool validMapPoint);
    void ShowPendingCallout();
    bool IsMovementRunning() const;
    float ObjectViewScale() const;
    Carto::MapPosition PositionPlacingAt(const Carto::MapPosition& position, const Carto::Point2d<int>& point) const;
    float FlyScale(int zoomMode, const Carto::MapPosition& hint, const QList<System::IActiveObjectPtr>& objects) const;
    float FitScaleForObjects(const Carto::MapPosition& hint, const QList<System::IActiveObjectPtr>& objects) const;
    void OnKeyboardLongTouchTimeout();
    bool IsIndoorActive() const;
    // All zeros when no plan is shown.
    Core::IndoorPlanDataUniqueKey CurrentIndoorPlan() const;
    // False only for the plan shown now.
    bool IsOtherIndoorPlan(const Core::IndoorPlanDataUniqueKey& key) const;
    // `automatic` is false for a floor the user picked.
    void ShowIndoorPlan(const Core::IndoorPlanDataUniqueKey& key, bool automatic);
    void LeaveIndoorPlan();
    void CloseIndoorDependentOverlays(bool automatic);
    bool CalloutsNeedClosingForIndoor(bool automatic) const;
    Carto::Point2d<int> KeyboardSelectPoint() const { return keyboardSelectPoint_; }
    float ZoomAnimationSec() const { return zoomAnimationSec_; }
    // A negative time is stored as 0.
    void SetZoomAnimationSec(float seconds);
    bool IsInitialised() const { return start_.is_initialized(); }
    const boost::optional<StartRecord>& GetStartRecord() const { return start_; }
    // Tools installed on the viewport (identification of the objects under a point).
    E3DToolsManager& ToolsManager() { return tools_; }

    // Registers the queued argument types of "EventIdentify"; the sum of their metatype ids.
    static int MetaTypeRegistration();
    static const int meta_type_registration_;

protected:
    // Removes the tools, the navigator's event processor and the position listener from the
    // viewport, before the derived widget drops it.
    void DetachFromViewport();
    // The repeaters of the zoom buttons and keys: a short press steps, a held one zooms on.
    LongTap& ZoomInTap() { return zoomInTap_; }
    LongTap& ZoomOutTap() { return zoomOutTap_; }

    QSet<ICallout*> callouts_;
    IPointContextMenu* pointMenu_ = nullptr;

private:
    void StartAnimatedFly(const Carto::MapPosition& target);
    Carto::Point2d<int> ZoomPoint(const boost::optional<Carto::Point2d<int>>& point) const;
    bool ValidPoint(const Carto::Point2d<int>& p) const;

    boost::optional<StartRecord> start_;
    float zoomAnimationSec_ = 0.3f;
    boost::optional<System::MapPoint> zoomCentre_;
    LongTap zoomInTap_{300};
    LongTap zoomOutTap_{300};
    E3DToolsManager tools_;
    boost::shared_ptr<NaviEventProcessor> naviProcessor_;
    boost::optional<CalloutData> pendingCallout_;
    boost::optional<FlyContext> pendingFly_;
    boost::function<void()> flyCompletion_;
    // The stop subscription of the running animated move; 0 when none.
    int flySubscription_ = 0;
    KeyRepeatAccelerator shiftAccelerator_;
    KeyRepeatAccelerator rotationAccelerator_;
    int lastShiftDirection_ = 0;
    int lastRotationDirection_ = 0;
    bool identifyOnRelease_ = true;
    Carto::Point2d<int> keyboardSelectPoint_{2147483647, 2147483647};
    ScaleToSlopeManager slopes_;
    // The viewport whose navigator we listen to, and the listener's id there.
    Carto::Viewport* listenedViewport_ = nullptr;
    unsigned positionListener_ = 0;
};

} // namespace Cartography
