#pragma once

#include "location/position/IOrientation.h"
#include "system/registry/QZComponentBase.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>

class QCompass;

namespace Mobility {

class Orientation;

// Where compass readings come from. Start and Stop run the sensor once; availability is asked
// of the sensor once and remembered.
class OrientationImplBase
{
public:
    explicit OrientationImplBase(Orientation* owner) : owner_(owner) {}
    virtual ~OrientationImplBase() = default;

    void Start();
    void Stop();
    bool IsAvailable();
    bool IsStarted() const { return started_; }
    // Hands a reading to the owner; dropped once the owner is gone.
    void Deliver(int calibrated, float azimuth);

protected:
    virtual void StartSensor() = 0;
    virtual void StopSensor() = 0;
    virtual bool IsSensorAvailable() = 0;

private:
    QPointer<Orientation> owner_;
    bool started_ = false;
    int availability_ = 2;   // 2 not asked yet, 1 available, 0 not available
};

// The platform compass (Qt Sensors). A reading is delivered when it is the first one or lies
// 2 degrees or more, measured on the circle, from the last one delivered.
class OrientationImplQtMobility : public QObject, public OrientationImplBase
{
    Q_OBJECT
public:
    explicit OrientationImplQtMobility(Orientation* owner);

    static constexpr float kMinChangeDegrees = 2.0f;

public slots:
    void compassReadingChanged();

protected:
    void StartSensor() override;
    void StopSensor() override;
    // Whether a compass backend is there to connect to.
    bool IsSensorAvailable() override;

private:
    QCompass* compass_;
    bool hasDelivered_ = false;
    float lastDeliveredAzimuth_ = 0;
    bool connected_ = false;
};

// The compass service component ("Orientation"). Runs the compass while listeners are
// registered; stops it at once when the screen goes off and 60 s after the application went to
// the background. GUI thread only; no locks.
class Orientation : public System::QZComponentBase, public IOrientation
{
    Q_OBJECT
public:
    Orientation();
    ~Orientation() override;

    void Initialize() override;
    void Register() override;

    bool IsCompassAvailable() override;
    void AddAzimuthListener(IUserAzimuthListener* listener) override;
    void RemoveAzimuthListener(IUserAzimuthListener* listener) override;
    boost::optional<UserAzimuthData> GetLastAzimuth() override { return lastAzimuth_; }

    // Tells every listener, then keeps the reading as the last one.
    void NotifyAzimuth(int calibrated, float azimuth);
    // Replaces the compass source (tests); the previous one is deleted.
    void SetImpl(std::unique_ptr<OrientationImplBase> impl);
    OrientationImplBase* Impl() const { return impl_.get(); }
    QTimer& DeactivateTimer() { return deactivateTimer_; }

public slots:
    void OnScreenStatus(bool on);
    void OnApplicationActivation(bool active);
    void OnApplicationDeactivate();

private:
    void SetListening(bool listening);
    void ConnectDeviceManager(bool connectIt);

    std::unique_ptr<OrientationImplBase> impl_;
    QSet<IUserAzimuthListener*> listeners_;
    boost::optional<UserAzimuthData> lastAzimuth_;
    QTimer deactivateTimer_;
    bool active_ = false;
};

} // namespace Mobility
