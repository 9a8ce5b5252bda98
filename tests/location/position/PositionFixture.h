#pragma once

#include "core/common/Location.h"
#include "location/position/Clock.h"
#include "location/position/PositionSource.h"
#include "platform/PositionSources.h"

#include <QDateTime>
#include <QGeoPositionInfo>
#include <QObject>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A phone whose positions the test pushes, and a clock the test sets.
class PositionPlatform : public ::testing::Test
{
protected:
    using Sources = Platform::ScopedService<Platform::PositionSources, Platform::IPositionSources>;

    explicit PositionPlatform(bool withPosition = true, bool withSatellites = true)
        : sources_(std::make_shared<Platform::ManualPositionSources>(withPosition, withSatellites)),
          installed_(sources_),
          clock_([this] { return now_; })
    {
    }

    // The platform source of the current bridge (null when the phone has none).
    Platform::ManualPositionSource* Phone() const { return sources_->Last(); }

    // A platform position at `now_`; NaN leaves an attribute unset.
    static QGeoPositionInfo Position(double latitude, double longitude, double accuracy,
                                     double speed = NAN, double direction = NAN, std::int64_t time = 0)
    {
        QGeoPositionInfo info(QGeoCoordinate(latitude, longitude),
                              QDateTime::fromSecsSinceEpoch(time, Qt::UTC));
        if (!std::isnan(accuracy))
            info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, accuracy);
        if (!std::isnan(speed))
            info.setAttribute(QGeoPositionInfo::GroundSpeed, speed);
        if (!std::isnan(direction))
            info.setAttribute(QGeoPositionInfo::Direction, direction);
        return info;
    }

    void Push(const QGeoPositionInfo& info)
    {
        ASSERT_NE(Phone(), nullptr);
        Phone()->Push(info);
    }

    std::int64_t now_ = 1797500000;

private:
    std::shared_ptr<Platform::ManualPositionSources> sources_;
    Sources installed_;
    qzLocation::ScopedClock clock_;
};

// Records what a position source tells its listeners, as short lines.
class ListenerLog : public qzLocation::ILocationServiceListener
{
public:
    void LocationChanged(const qzLocation::Data::Location& location, qzLocation::ILocationService*) override
    {
        locations.push_back(location);
        events.push_back("location");
    }
    void LocationSignalSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr, qzLocation::ILocationService*) override
    {
        events.push_back("sources");
    }
    void LocationDataStateChanged(bool available, qzLocation::ILocationService*) override
    {
        events.push_back(available ? "data true" : "data false");
    }
    void ServiceStateChanged(bool started, qzLocation::ILocationService*) override
    {
        events.push_back(started ? "service true" : "service false");
    }

    std::vector<std::string> events;
    std::vector<qzLocation::Data::Location> locations;
};

// Keeps the locations a Qt signal carries.
class LocationSink : public QObject
{
    Q_OBJECT
public:
    explicit LocationSink(std::vector<qzLocation::Data::Location>* seen, QObject* parent = nullptr)
        : QObject(parent), seen_(seen) {}

public slots:
    void Take(qzLocation::Data::Location location) { seen_->push_back(location); }

private:
    std::vector<qzLocation::Data::Location>* seen_;
};

} // namespace TestSupport
