#pragma once

#include "cartography/screen/frame/CartoFrameMapApi.h"
#include "cartography/widget/CartoWidgetTypes.h"

#include "carto/view/MapPosition.h"
#include "cartography/screen/frame/MapElements.h"
#include "ui/framework/FrameContext.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <boost/optional.hpp>

namespace System {
class ScreenFrame;
}

namespace Cartography {

class CartoWidgetBase;

// What the map screen keeps with its history entry: where to go, what to select, which callout
// to open (at once or after a flight), which points to show, and the map elements' states.
// Every optional starts empty.
struct CartoFrameInternalData : System::IFrameInternalData
{
    struct Points
    {
        int policy = 0;
        QList<System::MapPoint> points;
    };
    boost::optional<Carto::MapPosition> position;
    QList<Carto::ComplexId> selection;
    boost::optional<CalloutData> callout;
    boost::optional<CalloutData> calloutAfterMove;
    boost::optional<Points> points;
    boost::optional<FlyContext> fly;
    boost::shared_ptr<MapElements::States> elementStates;
};

// The context's record, attached as a new empty one when the context has none (a record of
// another type is replaced).
boost::shared_ptr<CartoFrameInternalData> GetOrCreateInternalData(const System::IFrameContextPtr& context);

// The map screen's half over its map widget (see ICartoFrameMap). It is the QObject the widget
// posts "EventIdentify" and the end of a move-then-open flight to. GUI thread only.
class CartoFrameMap : public QObject, public ICartoFrameMap
{
    Q_OBJECT
public:
    explicit CartoFrameMap(System::ScreenFrame& frame);
    ~CartoFrameMap() override;

    QGraphicsWidget* Widget() override;
    bool HasWidget() const override { return widget_ != nullptr; }
    void HandleKeyPress(QKeyEvent* event) override;
    void HandleKeyRelease(QKeyEvent* event) override;
    bool CloseOverlays() override;
    int GetProjection() const override;
    void SetProjection(int projection) override;
    int CalloutState() const override;
    boost::shared_ptr<System::IActiveObject> ShownObject() const override;

    void OnShowing(bool active) override;
    void OnVisibleDelayed() override;
    void OnHiding() override;
    void OnHidden() override;
    void OnCartoDataOpened() override;
    void OnCartoDataClosed() override;
    void OnClearMap() override;
    void SaveLastPosition() override;
    void OnContextSet(const System::IFrameContextPtr& context, bool active) override;
    void OnContextTaken(const System::IFrameContextPtr& context) override;

    ViewPosition GetMapPosition() override;
    void MoveMapTo(const boost::optional<System::MapPoint>& centre, const boost::optional<float>& scale,
                   const boost::optional<float>& azimuth, const boost::optional<std::pair<float, float>>& offset,
                   bool skipIfMoving) override;
    void ShowPoints(const QList<System::MapPoint>& points, int policy, const boost::optional<float>& scale,
                    bool skipIfMoving, const boost::optional<float>& azimuth) override;
    bool MoveToLastPoint(const QList<System::MapPoint>& points, const std::function<void()>& finished) override;
    void SetZoomCenter(const boost::optional<System::MapPoint>& centre) override;
    bool IsIndoorShown() const override;
    void ShowMap() override;

    // Opens the callout where the view is (shown frame), keeps it for the next showing (hidden
    // frame); nothing while the frame is showing.
    void ShowCallout(const CalloutData& data, const FlyContext& fly);
    void MoveToObjectAndShowCallout(const CalloutData& data, const FlyContext& fly);

    // The city's last view position: read from the settings once per city data file (again after
    // a save); none without settings, conversion or a stored position inside the city.
    boost::optional<Carto::MapPosition> LoadLastPosition();
    // Forgets what LoadLastPosition read, for every frame.
    static void ForgetLastPosition();
    CartoWidgetBase* GetCartoWidget() const { return widget_; }

    // The object a tap on the map object acts on, by the city's forwarding table; the id itself
    // without a table or a matching row.
    static Carto::ComplexId ForwardMapClick(const Carto::ComplexId& id);
    // The active object of a map object: the directory object linked to it, else the factory's
    // object of its layer. True with an object and an id of two non-zero parts.
    bool GetActiveObjectByMapId(const Carto::ComplexId& id, System::IActiveObjectPtr& object) const;

    // A tap on the map (posted by the widget): the first identified object that resolves to an
    // active object is opened in a callout. The screen point is not used.
    Q_INVOKABLE void EventIdentify(Cartography::ScreenPointQueued screen, Cartography::MapPointQueued point,
                                   Cartography::IdentifiedE3DObjectsListQueued objects);
    // The widget's flight to an object ended: the pending callout opens after the current event.
    Q_INVOKABLE void ShowCalloutAfterMoveToObjectCallback();
    Q_INVOKABLE void EventShowCalloutAfterMoveToObjectCallback();

private:
    bool IsShowingOrShown() const;
    // Asks the screen manager to show the frame with the record; dropped without either.
    void SwitchWith(const CartoFrameInternalData& data);
    void Replay(const CartoFrameInternalData& data);
    void DropWidget();

    System::ScreenFrame& frame_;
    CartoWidgetBase* widget_ = nullptr;
    // The layers whose objects the map object factory makes itself; filled while a city map is open.
    QSet<unsigned> factoryLayers_;
};

} // namespace Cartography
