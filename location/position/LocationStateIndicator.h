#pragma once

#include "core/common/Location.h"
#include "system/registry/QZComponentBase.h"

#include <QMetaType>
#include <QString>
#include <QTimer>

#include <boost/shared_ptr.hpp>

namespace Location {

// What the location state indicator shows: the method icon and the satellite icon (object
// names for the theme; empty: none). Travels by value over direct connections.
struct LocationStateIndicatorViewParams
{
    bool visible = false;
    QString sourceIcon;
    QString satelliteIcon;
    std::int32_t method = 0;
    bool gpsActive = false;
};

// Turns the indicator state into what the indicator widget shows.
class ILocationStateIndicatorController
{
public:
    struct State
    {
        std::int32_t satellitesInUse = 0;
        std::int32_t method = 0;
        bool serviceStarted = false;
        bool gpsActive = false;
        bool degraded = false;
    };

    virtual ~ILocationStateIndicatorController() = default;
    virtual void CreateView() = 0;
    virtual void Update(const State& state) = 0;
};

// The controller: emits the icons of each state. The indicator widget is made only in developer,
// testability or hidden-features builds, by the map screen's widget layer. GUI thread.
class LocationStateIndicatorController : public QObject, public ILocationStateIndicatorController
{
    Q_OBJECT
public:
    // Makes the indicator widget for a controller and connects it to SignalUpdateView. The
    // widget layer installs it at start; without one CreateView makes nothing.
    using ViewMaker = void (*)(LocationStateIndicatorController& controller);
    static ViewMaker& InstalledViewMaker()
    {
        static ViewMaker maker = nullptr;   // set once at start, before the module is created
        return maker;
    }

    void CreateView() override;
    void Update(const State& state) override;

    // "location_cellnet" and the like; empty for methods without an icon.
    static QString SourceIcon(int method);
    // Empty when the receiver is not in use.
    static QString SatelliteIcon(const State& state);
    // Whether this build shows the indicator widget.
    static bool IsViewWanted();

signals:
    void SignalUpdateView(Location::LocationStateIndicatorViewParams params);
};

// The location state indicator component ("LocationStateIndicator"): follows the location
// service and hands the indicator state to its controller, at most once per 250 ms. It resolves
// itself once after registration, from the event loop. GUI thread only.
class LocationStateIndicator : public System::QZComponentBase
{
    Q_OBJECT
public:
    LocationStateIndicator();

    void Initialize() override;
    void Register() override;

    // Fills the state from the location service and the satellite locator.
    void CollectState();
    const ILocationStateIndicatorController::State& GetState() const { return state_; }
    ILocationStateIndicatorController& Controller() { return *controller_; }
    QTimer& UpdateTimer() { return updateTimer_; }

    static constexpr int kUpdateSpacingMs = 250;

public slots:
    void OnSignalLocationSignalSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr sources);
    void OnSignalLocationChanged(qzLocation::Data::Location location);
    void OnSignalLocationDataStateChanged(bool available);
    void OnSignalServiceStateChanged(bool started);
    void OnSignalSubserviceStateChanged(bool on, QString name);
    void OnUpdateViews();
    void OnDelayedInitialization();

private:
    void MarkDirty();

    ILocationStateIndicatorController::State state_;
    boost::shared_ptr<ILocationStateIndicatorController> controller_;
    bool dirty_ = false;
    QTimer updateTimer_;
};

} // namespace Location

Q_DECLARE_METATYPE(Location::LocationStateIndicatorViewParams)
