#pragma once

#include "location/position/EffectiveAzimuth.h"
#include "location/position/ILocationService.h"
#include "location/position/IOrientation.h"
#include "location/position/PositionSource.h"
#include "system/objects/ActiveObjectFactory.h"

#include <QTimer>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Location {

// The location service component ("LocationService"): owns the position sources, takes the
// current fix from them, attaches the azimuth to show, keeps the last fix across runs (setting
// "LastLocation") and switches sources by the user's choice, the network permission, the
// screen and the application's activity. Also the factory of the "My location" object.
// GUI thread only; no locks.
class LocationService : public System::ActiveObjectFactory<System::IActiveObjectFactory>,
                        public EffectiveAzimuth,
                        public qzLocation::ILocationServiceListener,
                        public ILocationService,
                        public Mobility::IUserAzimuthListener
{
    Q_OBJECT
public:
    LocationService();
    ~LocationService() override;

    void Initialize() override;
    void Register() override;
    // Stores the last location and leaves the compass.
    void Deinitialize() override;

    // ILocationService
    void Start() override;
    void Stop() override;
    void SetSubserviceEnabled(const char* name, bool on) override;
    bool IsAnySubserviceEnabled() override;
    bool IsSubserviceEnabled(const char* name) override;
    bool IsAnySubserviceStarted() override;
    bool IsSubserviceStarted(const char* name) override;
    bool ConfigureSubservice(const char* name, const QString& value) override;
    void Refresh() override;
    qzLocation::Data::Location GetLocation() override { return current_; }
    qzLocation::Data::Location GetLastLocation() override;
    qzLocation::Data::SignalSourcesSharedPtr GetSignalSources() override;
    int GetLocServiceAuthorizationStatus() override { return 0; }
    System::UIString GetServiceDisabledMessage() override;

    // System::IActiveObjectFactory: the "My location" object, new on every request.
    const TypeTable& GetTypes() const override { return types_; }
    System::IActiveObjectPtr CreateObject(const System::ActiveObjectType& type, const std::int32_t& id) override;
    System::IActiveObjectPtr CreateFromStableString(const QString& text) override;
    ObjectList ListObjects(const System::ActiveObjectType& type) override;
    ObjectList GetObjectsAt(const System::SpatialRect&, std::int32_t, const System::ActiveObjectType&) override
    {
        return {};
    }
    void FillSortKeys(System::ActiveObjectType, QList<System::ObjectSortRecord>&, void*) override {}

    // Adds a position source and listens to it (no duplicate check).
    void AddServicePtr(const boost::shared_ptr<qzLocation::ILocationService>& source);

    // The stored text form of a fix: twelve fields, each followed by ";".
    static QString LocationText(const qzLocation::Data::Location& location);
    static qzLocation::Data::Location ReadLocationText(const QString& text);

    bool IsRunning() const { return running_; }
    bool IsSuspended() const { return suspended_; }
    QTimer& ActivityTimer() { return activityTimer_; }

    // Mobility::IUserAzimuthListener
    void OnUserAzimuthChanged(const Mobility::UserAzimuthData& data) override;

signals:
    void SignalLocationChanged(qzLocation::Data::Location location);
    void SignalLocationSignalSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr sources);
    void SignalSatelliteSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr sources);
    void SignalLocationDataStateChanged(bool available);
    void SignalServiceStateChanged(bool running);
    void SignalSubserviceStateChanged(bool started, QString name);
    void SignalLocServiceAuthorizationStatusChanged(int status);
    void SignalButtonWhereIPressed(int button);
    void SignalStartServiceError(std::string name);

public slots:
    void OnScreenStatus(bool on);
    void OnApplicationActivation(bool active);
    void OnApplicationQuit();
    void OnApplicationActivityStatusChanged();
    void OnUpdateNetworkPermissions();

private:
    // qzLocation::ILocationServiceListener
    void LocationChanged(const qzLocation::Data::Location& location, qzLocation::ILocationService* source) override;
    void LocationSignalSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr sources,
                                      qzLocation::ILocationService* source) override;
    void LocationDataStateChanged(bool available, qzLocation::ILocationService* source) override;
    void ServiceStateChanged(bool started, qzLocation::ILocationService* source) override;

    void OnEffectiveAzimuthChanged() override;

    qzLocation::ILocationService* Find(const char* name) const;
    using SourceTest = bool (qzLocation::ILocationService::*)();
    // Some source answers the test.
    bool AnySource(SourceTest test) const;
    bool IsNetworkAllowed() const;
    // Whether a fix of `source` may be taken against the open city.
    bool PassesCityCheck(const qzLocation::Data::Location& fix, qzLocation::ILocationService* source) const;
    void UpdateServiceState(bool emitChange);
    void EmitLocation();
    void ActivityChanged(bool nowOn);
    void ConnectDeviceManager();

    std::vector<boost::shared_ptr<qzLocation::ILocationService>> sources_;
    qzLocation::ILocationService* activeSource_ = nullptr;   // one of sources_, or null
    qzLocation::Data::Location current_;
    qzLocation::Data::Location last_;
    bool started_ = false;
    bool running_ = false;
    bool suspended_ = false;
    bool screenOn_ = true;
    bool appActive_ = true;
    QTimer activityTimer_;
    TypeTable types_;
};

} // namespace Location
