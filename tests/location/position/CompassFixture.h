#pragma once

#include <QCompass>
#include <QSensorBackend>
#include <QSensorManager>

namespace TestSupport {

// A compass backend whose readings the test pushes. Registered as the default compass backend
// for the life of the fixture object.
class FakeCompassBackend : public QSensorBackend
{
public:
    explicit FakeCompassBackend(QSensor* sensor) : QSensorBackend(sensor)
    {
        reading_ = setReading<QCompassReading>(nullptr);
        addDataRate(1, 50);
        current = this;
    }
    ~FakeCompassBackend() override
    {
        if (current == this)
            current = nullptr;
    }
    void start() override { running = true; ++starts; }
    void stop() override { running = false; }

    void Push(qreal azimuth)
    {
        reading_->setAzimuth(azimuth);
        reading_->setCalibrationLevel(1);
        newReadingAvailable();
    }

    static inline FakeCompassBackend* current = nullptr;
    bool running = false;
    int starts = 0;

private:
    QCompassReading* reading_;
};

class FakeCompassFactory : public QSensorBackendFactory
{
public:
    FakeCompassFactory()
    {
        if (!QSensorManager::isBackendRegistered(QCompass::type, kId))
            QSensorManager::registerBackend(QCompass::type, kId, this);
        QSensorManager::setDefaultBackend(QCompass::type, kId);
    }
    ~FakeCompassFactory() override { QSensorManager::unregisterBackend(QCompass::type, kId); }
    QSensorBackend* createBackend(QSensor* sensor) override { return new FakeCompassBackend(sensor); }

    static constexpr const char* kId = "test.fakecompass";
};

} // namespace TestSupport
