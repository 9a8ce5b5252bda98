#pragma once

#include "core/common/Location.h"
#include "location/position/IOrientation.h"
#include "system/objects/IActiveObject.h"
#include "system/objects/MapPoint.h"
#include "system/strings/UIString.h"

#include <QObject>

#include <boost/shared_ptr.hpp>

namespace Location {

class NavigatorGraphicsBase;

// Recomputes its owner's distance on every location change of the location service, queued.
class LocationServiceListener : public QObject
{
    Q_OBJECT
public:
    explicit LocationServiceListener(NavigatorGraphicsBase* owner);

public slots:
    void OnLocationChanged(qzLocation::Data::Location location);

private:
    NavigatorGraphicsBase* owner_;   // owns this listener
};

// What a compass next to an object in a list or card follows: the arrow's angle from the user
// towards the object, turned by the phone's compass, and the straight-line distance as text.
// Nothing changes while the position is not good enough (outside the city, accuracy of 3000 m
// or more). The widget layer draws through SetAngle and SetDistanceText. GUI thread.
class NavigatorGraphicsBase : public Mobility::IUserAzimuthListener
{
public:
    NavigatorGraphicsBase();
    ~NavigatorGraphicsBase() override;
    NavigatorGraphicsBase(const NavigatorGraphicsBase&) = delete;
    NavigatorGraphicsBase& operator=(const NavigatorGraphicsBase&) = delete;

    void OnUserAzimuthChanged(const Mobility::UserAzimuthData& data) override;
    // The object to navigate to (empty: none); listens to the compass while there is one.
    virtual void SetActiveObject(boost::shared_ptr<System::IActiveObject> object);
    // The arrow's angle in degrees (not reduced to a turn).
    virtual void SetAngle(float angle) = 0;
    virtual void SetDistanceText(const System::UIString& text) = 0;
    void UpdateDistance();

    // The arrow's angle for a compass azimuth and the offset from the user to the object.
    static float ArrowAngle(float azimuth, float dx, float dy);

private:
    // The user's map point and the object's spatial object, when both are good enough to use.
    bool Guard(System::MapPoint& position, boost::shared_ptr<System::SpatialObject>& spatial) const;

    boost::shared_ptr<System::IActiveObject> activeObject_;
    System::UIString distanceText_;
    boost::shared_ptr<LocationServiceListener> locationListener_;
};

} // namespace Location
