#include "location/position/NavigatorGraphicsBase.h"

#include "core/localisation/LocaleFormats.h"
#include "location/position/CurrentFix.h"
#include "location/position/ILocationService.h"
#include "location/position/LocationChecker.h"
#include "location/position/Magic.h"
#include "system/objects/SpatialObject.h"
#include "system/registry/Resolve.h"

#include <cmath>

namespace Location {

LocationServiceListener::LocationServiceListener(NavigatorGraphicsBase* owner)
    : owner_(owner)
{
    if (auto* service = dynamic_cast<QObject*>(Resolve<ILocationService>().get()))
        connect(service, SIGNAL(SignalLocationChanged(qzLocation::Data::Location)), this,
                SLOT(OnLocationChanged(qzLocation::Data::Location)), Qt::QueuedConnection);
}

void LocationServiceListener::OnLocationChanged(qzLocation::Data::Location)
{
    owner_->UpdateDistance();
}

NavigatorGraphicsBase::NavigatorGraphicsBase()
    : locationListener_(boost::make_shared<LocationServiceListener>(this))
{
}

NavigatorGraphicsBase::~NavigatorGraphicsBase()
{
    if (!activeObject_)
        return;
    const auto compass = Resolve<Mobility::IOrientation>();
    if (compass && compass->IsCompassAvailable())
        compass->RemoveAzimuthListener(this);
}

void NavigatorGraphicsBase::SetActiveObject(boost::shared_ptr<System::IActiveObject> object)
{
    distanceText_ = System::UIString();
    activeObject_ = std::move(object);
    const auto compass = Resolve<Mobility::IOrientation>();
    const bool compassUsable = compass && compass->IsCompassAvailable();
    if (compassUsable) {
        if (activeObject_)
            compass->AddAzimuthListener(this);
        else
            compass->RemoveAzimuthListener(this);
    }
    if (!activeObject_)
        return;
    UpdateDistance();
    if (compassUsable) {
        if (const auto last = compass->GetLastAzimuth())
            OnUserAzimuthChanged(*last);
    }
}

bool NavigatorGraphicsBase::Guard(System::MapPoint& position, boost::shared_ptr<System::SpatialObject>& spatial) const
{
    if (!activeObject_)
        return false;
    spatial = activeObject_->GetSpatialObject();
    if (!spatial)
        return false;
    const auto checker = Resolve<ILocationChecker>();
    if (!checker || !checker->IsLocationInCity() || !checker->IsLocationAccurate(Magic::instance().goodAccuracyMeters))
        return false;
    const auto fix = CurrentValidLocation();
    const auto point = fix ? MapPointOfFix(*fix) : boost::none;
    if (!point)
        return false;
    position = *point;
    return true;
}

float NavigatorGraphicsBase::ArrowAngle(float azimuth, float dx, float dy)
{
    if (dx == 0 && dy == 0)
        return 0;
    const float ratio = static_cast<float>(dy / std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    float bearing = static_cast<float>(std::acos(static_cast<double>(ratio)) * 180.0 / 3.1415927410125732);
    if (dx < 0)
        bearing = 360 - bearing;
    return 360 - (azimuth - bearing);
}

void NavigatorGraphicsBase::OnUserAzimuthChanged(const Mobility::UserAzimuthData& data)
{
    System::MapPoint position;
    boost::shared_ptr<System::SpatialObject> spatial;
    if (!Guard(position, spatial))
        return;
    const System::SpatialPoint centre = spatial->GetCenter();
    const float dx = static_cast<float>(centre.x) - static_cast<float>(position.x);
    const float dy = static_cast<float>(centre.y) - static_cast<float>(position.y);
    SetAngle(ArrowAngle(data.azimuth, dx, dy));
}

void NavigatorGraphicsBase::UpdateDistance()
{
    System::MapPoint position;
    boost::shared_ptr<System::SpatialObject> spatial;
    if (!Guard(position, spatial))
        return;
    const std::int32_t units = spatial->GetDistance(System::SpatialPoint{position.x, position.y, position.z});
    const int metres = std::abs(static_cast<int>(static_cast<float>(units) / 100.0f));
    const System::UIString text = Core::FormatDistance(metres, System::UIString(QStringLiteral("%1%2")));
    if (text.toString() == distanceText_.toString())
        return;
    distanceText_ = text;
    SetDistanceText(text);
}

} // namespace Location
