#pragma once

#include "core/common/ICartoData.h"
#include "core/common/ICartoDynamics.h"
#include "core/common/ICartoFrame.h"
#include "core/common/ICoordinateTransformation.h"
#include "core/services/INotificationConsole.h"
#include "location/position/ILocationService.h"
#include "location/position/PositionSource.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/core/settings/SettingsFakes.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TestSupport {

// A position source the test drives: it starts when asked (unless told to fail) and sends the
// fixes and data states the test gives it.
class FakeSource : public qzLocation::ILocationService
{
public:
    explicit FakeSource(std::string name, bool satellite = true, bool network = false)
        : name_(std::move(name)), satellite_(satellite), network_(network) {}

    std::string GetName() override { return name_; }
    std::wstring GetDescription() override { return L"fake"; }
    bool IsNetworkBased() override { return network_; }
    bool IsSatelliteBased() override { return satellite_; }
    void AddListener(qzLocation::ILocationServiceListener* listener) override { listeners_.push_back(listener); }
    void RemoveListener(qzLocation::ILocationServiceListener* listener) override
    {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
    }
    bool Start() override
    {
        ++starts;
        started = !failStart && enabled;
        return started;
    }
    bool Stop() override
    {
        ++stops;
        started = false;
        return true;
    }
    bool IsStarted() override { return started; }
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }
    void SetEnabled(bool on) override
    {
        enabled = on;
        if (!on)
            started = false;
    }
    bool IsEnabled() override { return enabled; }
    qzLocation::Data::Location GetLocation() override { return location; }
    qzLocation::Data::Location GetCurrentLocation() override { return location; }
    qzLocation::Data::SignalSourcesSharedPtr GetSignalSources() override
    {
        return qzLocation::Data::SignalSourcesSharedPtr(new qzLocation::Data::SignalSources);
    }
    void Refresh() override { ++refreshes; }

    // Sends a fix (kept as the source's location) to the listeners.
    void Send(const qzLocation::Data::Location& fix)
    {
        location = fix;
        for (auto* listener : std::vector<qzLocation::ILocationServiceListener*>(listeners_))
            listener->LocationChanged(fix, this);
    }
    void TellDataState(bool available)
    {
        for (auto* listener : std::vector<qzLocation::ILocationServiceListener*>(listeners_))
            listener->LocationDataStateChanged(available, this);
    }

    bool started = false;
    bool enabled = true;
    bool failStart = false;
    int starts = 0;
    int stops = 0;
    int refreshes = 0;
    int activations = 0;
    int deactivations = 0;
    qzLocation::Data::Location location;

private:
    std::string name_;
    bool satellite_;
    bool network_;
    std::vector<qzLocation::ILocationServiceListener*> listeners_;
};

// Map data of a city around one rectangle of longitudes and latitudes (or no city).
class FakeCityMap : public FakeComponent<Cartography::ICartoData>
{
public:
    FakeCityMap() : FakeComponent("CartoData") {}
    Core::GeoPoint MapToGeo(const System::MapPoint&) override { return {}; }
    bool ReadStyleFile(const std::string&, std::vector<char>&) override { return false; }
    bool IsOpened() override { return loaded; }
    bool ContainsGeoPoint(const Core::GeoPoint& p) override
    {
        return loaded && p.longitude >= west && p.longitude <= east && p.latitude >= south && p.latitude <= north;
    }

    // One map unit per 1e-5 degree, from the city's south-west corner.
    System::MapPoint GeoToMap(const Core::GeoPoint& p) override
    {
        if (!std::isfinite(p.longitude) || !std::isfinite(p.latitude) || !loaded)
            return {};
        return {static_cast<std::int32_t>(std::lround((p.longitude - west) * 1e5)),
                static_cast<std::int32_t>(std::lround((p.latitude - south) * 1e5)), 0};
    }

    bool ContainsPoint(const System::MapPoint& point) override
    {
        return loaded && point.IsValid() && point.x >= 0 && point.y >= 0 && point.x <= (east - west) * 1e5
            && point.y <= (north - south) * 1e5;
    }

    bool loaded = true;
    double west = 37.3, east = 37.9, south = 55.5, north = 56.0;
};

// The open city's coordinate transformation, the same as FakeCityMap's (one unit per 1e-5 degree).
class FakeTransformation : public FakeComponent<Core::ICoordinateTransformationGeo>
{
public:
    FakeTransformation() : FakeComponent("CoordinateTransformation") {}
    bool GeoToLocal(const Core::GeoPoint& in, Core::MapPoint& out) override
    {
        out.x = static_cast<std::int32_t>(std::lround((in.longitude - 37.3) * 1e5));
        out.y = static_cast<std::int32_t>(std::lround((in.latitude - 55.5) * 1e5));
        return true;
    }
    bool LocalToGeo(const Core::MapPoint&, Core::GeoPoint&) override { return false; }
    bool LocalToLocation(const Core::MapPoint&, qzLocation::Data::Location&) override { return false; }
    bool LocalRectToGeo(const Core::MapRect&, Core::GeoRect&) override { return false; }
    bool LocationToLocal(const qzLocation::Data::Location&, Core::MapPoint&) override { return false; }
    bool GeoRectToLocal(const Core::GeoRect&, Core::MapRect&) override { return false; }
    std::string SpheroidName() override { return {}; }
};

// The notification console: keeps what is on it, by number, with each message's seconds.
class FakeConsole : public FakeComponent<Core::INotificationConsole>
{
public:
    FakeConsole() : FakeComponent("NotificationConsole") {}
    int AddNotification(const Notification& notification) override
    {
        shown[++counter] = {notification.text.toString(), notification.seconds};
        history.push_back(notification.text.toString());
        return counter;
    }
    void RemoveNotification(int number) override { shown.remove(number); }
    void Clear() override { shown.clear(); }
    QGraphicsVortWidget* CreateWidget(QGraphicsItem*) override { return nullptr; }
    // The texts on the console now.
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& entry : shown)
            texts << entry.first;
        return texts;
    }

    QMap<int, std::pair<QString, int>> shown;
    QStringList history;
    int counter = 0;
};

// A dynamic layer that keeps its objects by id and logs what is done to it.
class FakeLayer : public Cartography::IDynamicLayerPrimitives
{
public:
    explicit FakeLayer(QString name) : name(std::move(name)) {}
    QSet<unsigned int> GetObjectIds() override
    {
        const QList<unsigned int> ids = objects.keys();
        return QSet<unsigned int>(ids.begin(), ids.end());
    }
    void Activate() override { ++activations; }
    void RemoveObject(unsigned int id) override { objects.remove(id); }
    Cartography::DynamicObjectHandle AddCircle(unsigned int id, const QString&, const System::MapPoint& centre,
                                               int radius) override
    {
        objects[id] = {centre, radius, {}};
        return {1, id};
    }
    Cartography::DynamicObjectHandle AddDirectionalPoint(const QString& style, const System::MapPoint& point,
                                                         const boost::optional<float>& azimuth) override
    {
        lastStyle = style;
        objects[++counter] = {point, 0, azimuth};
        return {1, counter};
    }

    struct Object
    {
        System::MapPoint point;
        int radius = 0;
        boost::optional<float> azimuth;
    };
    QString name;
    QMap<unsigned int, Object> objects;
    QString lastStyle;
    unsigned int counter = 0;
    int activations = 0;
};

// The map's dynamic-layer component: hands out fake layers and keeps the last one of each name.
class FakeDynamics : public FakeComponent<Cartography::ICartoDynamics>
{
public:
    FakeDynamics() : FakeComponent("CartoDynamics") {}
    boost::shared_ptr<Cartography::IDynamicLayerPrimitives> CreatePrimitivesLayer(const QString& name, bool) override
    {
        auto layer = boost::make_shared<FakeLayer>(name);
        layers[name] = layer;
        return layer;
    }
    boost::shared_ptr<Cartography::IDynamicLayerStaticBased> CreateStaticBasedLayer(const QString&) override
    {
        return {};
    }
    QMap<QString, boost::shared_ptr<FakeLayer>> layers;
};

// The map screen: a position the test sets; moves recorded.
class FakeFrame : public FakeComponent<Cartography::ICartoFrame>
{
public:
    FakeFrame() : FakeComponent("CartoFrame") {}
    Carto::MapPosition GetMapPosition() override { return position; }
    void MoveMap(const boost::optional<System::MapPoint>& centre, const boost::optional<double>& scale,
                 const boost::optional<float>& azimuth, const boost::optional<std::pair<float, float>>& anchor,
                 const std::vector<System::MapPoint>&, int) override
    {
        moves.push_back({centre, scale, azimuth, anchor});
    }
    void ShowMapPoints(const std::vector<System::MapPoint>& points, int, const boost::optional<float>& azimuth,
                       const boost::optional<double>&, int) override
    {
        shownPoints.push_back({points, azimuth});
    }
    void SetRotationPivot(const boost::optional<System::MapPoint>& p) override { pivot = p; }
    bool IsMapShown() override { return mapShown; }

    struct Move
    {
        boost::optional<System::MapPoint> centre;
        boost::optional<double> scale;
        boost::optional<float> azimuth;
        boost::optional<std::pair<float, float>> anchor;
    };
    Carto::MapPosition position;
    std::vector<Move> moves;
    std::vector<std::pair<std::vector<System::MapPoint>, boost::optional<float>>> shownPoints;
    boost::optional<System::MapPoint> pivot;
    bool mapShown = true;
};

// A location service whose current location and signals the test controls.
class FakeLocationService : public FakeComponent<::Location::ILocationService>
{
    Q_OBJECT
public:
    FakeLocationService() : FakeComponent("LocationService") {}
    void Start() override { running = true; }
    void Stop() override { running = false; }
    void SetSubserviceEnabled(const char*, bool on) override { gpsEnabled = on; }
    bool IsAnySubserviceEnabled() override { return gpsEnabled; }
    bool IsSubserviceEnabled(const char*) override { return gpsEnabled; }
    bool IsAnySubserviceStarted() override { return running; }
    bool IsSubserviceStarted(const char*) override { return running; }
    qzLocation::Data::Location GetLocation() override { return location; }
    qzLocation::Data::SignalSourcesSharedPtr GetSignalSources() override { return {}; }
    int GetLocServiceAuthorizationStatus() override { return 0; }
    System::UIString GetServiceDisabledMessage() override { return System::UIString("LocationService", "off"); }

    // Makes `fix` current and announces it.
    void Announce(const qzLocation::Data::Location& fix)
    {
        location = fix;
        emit SignalLocationChanged(fix);
    }

signals:
    void SignalLocationChanged(qzLocation::Data::Location location);
    void SignalLocationDataStateChanged(bool available);
    void SignalServiceStateChanged(bool running);

public:
    qzLocation::Data::Location location;
    bool running = true;
    bool gpsEnabled = true;
};

} // namespace TestSupport
