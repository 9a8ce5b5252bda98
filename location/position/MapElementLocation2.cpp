#include "location/position/MapElementLocation2.h"

#include "core/common/ICartoData.h"
#include "core/common/ICartoFrame.h"
#include "location/position/ILocationService.h"
#include "location/position/Magic.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <atomic>
#include <cmath>

namespace Location {

namespace {

using qzLocation::Data::Location;

boost::shared_ptr<Cartography::IDynamicLayerPrimitives> MakeLayer(Cartography::ICartoDynamics& dynamics,
                                                                  const char* name)
{
    auto layer = dynamics.CreatePrimitivesLayer(QString::fromLatin1(name), true);
    if (layer)
        layer->Activate();
    return layer;
}

// The circle's radius in map units: zero when the map is zoomed out so far that the circle
// would be too small to see.
int CircleRadius(double accuracy)
{
    int radius = static_cast<int>(static_cast<float>(accuracy) * 100.0);
    if (const auto frame = Resolve<Cartography::ICartoFrame>()) {
        const Carto::MapPosition position = frame->GetMapPosition();
        if (!position.IsZero() && position.scale > 0
            && static_cast<float>(accuracy * 1000.0 / position.scale) < 5.0f)
            radius = 0;
    }
    return radius;
}

} // namespace

void MapElementLocation2::MarkerArrow::Remove()
{
    if (object.id != 0 && layer)
        layer->RemoveObject(object.id);
    object.id = 0;
    point = System::MapPoint();
    azimuth.reset();
}

void MapElementLocation2::MarkerArrow::SetPosition(const System::MapPoint& p, const boost::optional<float>& az,
                                                   const QString& style)
{
    if (!layer)
        return;
    if (object.id != 0) {
        const bool turned = azimuth.has_value() != az.has_value()
            || (azimuth && az && std::fabs(*azimuth - *az) > kTurnThresholdDegrees);
        if (p == point && !turned)
            return;
        layer->RemoveObject(object.id);
        object.id = 0;
    }
    point = p;
    azimuth = az;
    object = layer->AddDirectionalPoint(style, point, azimuth);
}

void MapElementLocation2::AccuracyCircle::SetAccuracy(const System::MapPoint& centre, const int& radius)
{
    static std::atomic<int> map_oid{1};
    if (!layer)
        return;
    if (object.id != 0) {
        layer->RemoveObject(object.id);
        object.id = 0;
    }
    if (radius > 0) {
        const int oid = map_oid.fetch_add(1);
        object = layer->AddCircle(static_cast<unsigned int>(oid), QStringLiteral("dvg:accuracy_circle"), centre, radius);
    }
}

MapElementLocation2::MapElementLocation2()
    : System::QZComponentBase("MapElementLocation2")
{
}

void MapElementLocation2::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<Cartography::IMapElement>(this);
    System::ComponentPrivate::RegisterInterface<IMapElementLocation>(this);
}

void MapElementLocation2::Initialize()
{
    if (ResolveList<ILocationService>(std::string(), 1).empty())
        return;
    System::Subscribe<ILocationService>(SIGNAL(SignalLocationChanged(qzLocation::Data::Location)), this,
                                        SLOT(OnLocationChanged(qzLocation::Data::Location)));
    System::Subscribe<ILocationService>(SIGNAL(SignalLocationDataStateChanged(bool)), this,
                                        SLOT(OnLocationDataStateChanged(bool)));
    System::Subscribe<ILocationService>(SIGNAL(SignalServiceStateChanged(bool)), this,
                                        SLOT(OnServiceStateChanged(bool)));
}

QSet<unsigned int> MapElementLocation2::GetObjectIds()
{
    QSet<unsigned int> ids;
    if (arrow_ && arrow_->layer)
        ids.unite(arrow_->layer->GetObjectIds());
    if (circle_ && circle_->layer)
        ids.unite(circle_->layer->GetObjectIds());
    return ids;
}

QStringList MapElementLocation2::GetDynamicLayerNames()
{
    return {QStringLiteral("gps_accuracy"), QStringLiteral("gps_arrow")};
}

void MapElementLocation2::OnMapDataOpened()
{
    const auto dynamics = Resolve<Cartography::ICartoDynamics>();
    if (!dynamics)
        return;
    arrow_ = boost::make_shared<MarkerArrow>();
    arrow_->layer = MakeLayer(*dynamics, "gps_arrow");
    circle_ = boost::make_shared<AccuracyCircle>();
    circle_->layer = MakeLayer(*dynamics, "gps_accuracy");
}

void MapElementLocation2::OnMapDataClosed()
{
    arrow_.reset();
    circle_.reset();
}

void MapElementLocation2::UpdateMarker(const Location& location)
{
    if (!shown_ || !arrow_)
        return;
    const auto service = Resolve<ILocationService>();
    if (!service)
        return RemoveObjects();
    const Location fix = location.IsValid() ? location : service->GetLocation();
    if (!fix.IsValid() || fix.accuracy().value > Magic::instance().goodAccuracyMeters)
        return RemoveObjects();
    const double longitude = fix.longitude().value;
    const double latitude = fix.latitude().value;
    const auto carto = Resolve<Cartography::ICartoData>();
    if (!carto || !carto->ContainsGeoPoint(Core::GeoPoint{longitude, latitude}))
        return RemoveObjects();
    const System::MapPoint p = carto->GeoToMap(Core::GeoPoint{longitude, latitude});
    if (p == System::MapPoint())
        return RemoveObjects();
    boost::optional<float> azimuth;
    if (fix.hasEffectiveAzimuth)
        azimuth = static_cast<float>(fix.effectiveAzimuth.azimuth);
    arrow_->SetPosition(p, azimuth, markerStyle_);
    circle_->SetAccuracy(p, CircleRadius(fix.accuracy().value));
}

void MapElementLocation2::RemoveObjects()
{
    if (!Resolve<Cartography::ICartoFrame>())
        return;
    arrow_->Remove();
    circle_->SetAccuracy(System::MapPoint(), 0);
}

void MapElementLocation2::ShowMarker()
{
    shown_ = true;
    UpdateMarker(Location());
}

void MapElementLocation2::HideMarker()
{
    shown_ = false;
    if (!arrow_)
        return;
    arrow_->Remove();
    circle_->SetAccuracy(System::MapPoint(), 0);
}

} // namespace Location
