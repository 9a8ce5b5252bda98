#include "cartography/geocoder/Geocoder.h"

#include "cartography/objects/CartoObjectBase.h"
#include "cartography/objects/ICartoObjectFactory.h"
#include "core/common/ICartoData.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Cartography {

namespace {

// The square of half-side h around a coordinate, kept within the 32-bit map plane.
std::int32_t Clamped(std::int64_t value)
{
    return static_cast<std::int32_t>(std::max<std::int64_t>(std::numeric_limits<std::int32_t>::min(),
                                                            std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), value)));
}

} // namespace

QString FormatDegrees(double value)
{
    const double a = std::fabs(value);
    double degrees = std::trunc(a);
    const double m = (a - degrees) * 60;
    double minutes = std::floor(m);
    const double s = (m - minutes) * 60;
    double seconds = std::floor(s);
    double hundredths = std::floor(0.5 + (s - seconds) * 100);
    if (hundredths == 100) {
        hundredths = 0;
        if (++seconds == 60) {
            seconds = 0;
            if (++minutes == 60) {
                minutes = 0;
                ++degrees;
            }
        }
    }
    const QChar blank(QLatin1Char(' '));
    return QStringLiteral("%1%2%3'%4.%5''")
        .arg(QString::number(degrees, 'f', 0), QString(QChar(0xB0)))
        .arg(int(minutes), 2, 10, blank)
        .arg(int(seconds), 2, 10, blank)
        .arg(int(hundredths), 2, 10, blank);
}

Geocoder::Geocoder() : ActiveObjectFactory("geocoder")
{
    types_[ActiveGeocodedPoint::ObjectType()] = [] { return 0; };
}

void Geocoder::Register()
{
    ActiveObjectFactory::Register();
    System::ComponentPrivate::RegisterInterface<IGeocoder>(this);
    System::ComponentPrivate::RegisterInterface<Geocoder>(this);
}

void Geocoder::Initialize()
{
    priorities_ = {{L"UMLRHOUS", 1}, {L"UMLROSTP", 2}, {L"UMLRPOIS", 3}};
    houseLayers_ = {L"UMLRHOUS"};
    streetLayers_ = {L"UMLRULIC"};
    const LayerList near = {{L"UMLROSTP", 50},   {L"UMLRHOUS", 50},   {L"UMLROSTP", 200}, {L"UMLRPOIS", 200},
                            {L"UMLRHOUS", 200},  {L"UMLRULIC", 1000}, {L"UMLRLREG", 1000}, {L"UMLRADM0", 1000},
                            {L"UMLRDVSN", 2000}, {L"UMLRCITY", 5000}};
    scales_[1400] = near;
    scales_[5000] = near;
    scales_[15000] = {{L"UMLROSTP", 200},  {L"UMLRHOUS", 200},  {L"UMLROSTP", 500},  {L"UMLRPOIS", 500},
                      {L"UMLRHOUS", 500},  {L"UMLRLREG", 100},  {L"UMLRULIC", 1000}, {L"UMLRADM0", 1000},
                      {L"UMLRDVSN", 2000}, {L"UMLRCITY", 5000}};
    scales_[1000000] = {{L"UMLRLREG", 100}, {L"UMLRADM0", 100}, {L"UMLRDVSN", 200}, {L"UMLRCITY", 5000}};
    scales_[100000000] = {{L"UMLRCITY", 5000}};
    scales_[0] = scales_[1400];
}

const Geocoder::LayerList* Geocoder::LayersForScaleKey(int scaleKey) const
{
    const auto found = scales_.lower_bound(scaleKey);
    return found != scales_.end() ? &found->second : nullptr;
}

System::IActiveObjectPtr Geocoder::CreateFromStableString(const QString& text)
{
    return ActiveGeocodedPointFromStableString(text);
}

bool Geocoder::HasText(const std::wstring& code, const System::IActiveObjectPtr& object) const
{
    System::IActiveObject* target = object->GetTarget();
    if (target == nullptr)
        return false;
    if (houseLayers_.count(code) != 0)
        return !target->GetDescription().isEmpty();
    if (streetLayers_.count(code) != 0)
        return !target->GetName().isEmpty();
    return !target->GetCaption().isEmpty();
}

IActiveGeocodedPointPtr Geocoder::ChooseIdentifiedObject(const QList<IdentifiedE3DObject>& hits, int kind,
                                                         const boost::optional<System::MapPoint>& point,
                                                         const boost::optional<float>& scale,
                                                         const boost::optional<float>& angle)
{
    const boost::shared_ptr<IE3DLayersResolver> resolver = Resolve<IE3DLayersResolver>();
    const boost::shared_ptr<ICartoObjectFactory> factory = Resolve<ICartoObjectFactory>();
    if (!resolver || !factory) {
        QZ_LOG(1, "ActiveGeocodedPoint", QStringLiteral("Failed to resolve carto or factory!"));
        return {};
    }
    const auto make = [&factory](const CarrierBaseOfE3DObjectOfLayerPtr& hit) {
        IdentifiedMapObject key;
        key.layer = hit->GetLayer();
        key.id = hit->GetObjectKey();
        return factory->MakeMapObject(key, hit);
    };
    CarrierBaseOfE3DObjectOfLayerPtr best;
    int bestPriority = -1000000000;
    for (const IdentifiedE3DObject& hit : hits) {
        if (!hit.object)
            continue;
        const std::wstring code = resolver->GetLayerCode(hit.object->GetLayer());
        const auto priority = priorities_.find(code);
        if (priority == priorities_.end())
            continue;
        if (houseLayers_.count(code) != 0 || streetLayers_.count(code) != 0) {
            const System::IActiveObjectPtr object = make(hit.object);
            if (object && !HasText(code, object))
                continue;
        }
        if (!best || priority->second > bestPriority) {
            best = hit.object;
            bestPriority = priority->second;
        }
    }
    if (!best)
        return {};
    return GeocodeObject(make(best), kind, point, scale, angle);
}

System::IActiveObjectPtr Geocoder::SearchLayer(ICartoObjectFactory& factory, IE3DLayersResolver& resolver,
                                               E3DObjectsManager* manager, const System::MapPoint& point,
                                               const std::wstring& code, float radius) const
{
    const int layer = resolver.GetLayerHandle(code);
    if (layer == 0 || manager == nullptr)
        return {};
    const std::int32_t h = static_cast<std::int32_t>(100.0f * radius);
    const QList<CarrierBaseOfE3DObjectOfLayerPtr> found =
        manager->FindLayerObjects(layer, Clamped(std::int64_t(point.x) - h), Clamped(std::int64_t(point.y) - h),
                                  Clamped(std::int64_t(point.x) + h), Clamped(std::int64_t(point.y) + h));
    const System::SpatialPoint at{point.x, point.y, 0};
    // In range: a known distance of at most h (an object that cannot tell its distance is out).
    std::vector<std::pair<CarrierBaseOfE3DObjectOfLayerPtr, std::int32_t>> inRange;
    for (const CarrierBaseOfE3DObjectOfLayerPtr& hit : found) {
        if (!hit)
            continue;
        const std::int32_t distance = hit->GetDistance(at);
        if (distance >= 0 && distance <= h)
            inRange.emplace_back(hit, distance);
    }
    const auto make = [&factory, layer](const CarrierBaseOfE3DObjectOfLayerPtr& hit) {
        IdentifiedMapObject key;
        key.layer = layer;
        key.id = hit->GetObjectKey();
        return factory.MakeMapObject(key, hit);
    };
    const bool plain = houseLayers_.count(code) == 0 && streetLayers_.count(code) == 0;
    if (factory.IsObjectLayer(layer) && plain) {
        const auto nearest = std::min_element(inRange.begin(), inRange.end(),
                                              [](const auto& a, const auto& b) { return a.second < b.second; });
        if (nearest == inRange.end())
            return {};
        const System::IActiveObjectPtr object = make(nearest->first);
        return object && HasText(code, object) ? object : System::IActiveObjectPtr();
    }
    // The object of the smallest distance / weight whose text can name the point (the first on
    // ties): scored first, so that the text, which reads the city, is read in score order only
    // until one passes.
    std::vector<std::pair<float, System::IActiveObjectPtr>> scored;
    scored.reserve(inRange.size());
    for (const auto& hit : inRange) {
        System::IActiveObjectPtr object = make(hit.first);
        if (!object)
            continue;
        float weight = 1;
        if (const auto* mapObject = dynamic_cast<const CartoObjectBase*>(object.get()))
            if (mapObject->GetWeight() > 0)
                weight = mapObject->GetWeight();
        scored.emplace_back(float(hit.second) / weight, std::move(object));
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& candidate : scored)
        if (HasText(code, candidate.second))
            return candidate.second;
    return {};
}

IActiveGeocodedPointPtr Geocoder::GeocodePoint(const System::MapPoint& point, int kind,
                                               const boost::optional<float>& scale,
                                               const boost::optional<float>& angle, int scaleKey)
{
    const boost::shared_ptr<IE3DLayersResolver> resolver = Resolve<IE3DLayersResolver>();
    const boost::shared_ptr<ICartoObjectFactory> factory = Resolve<ICartoObjectFactory>();
    const LayerList* layers = LayersForScaleKey(scaleKey);
    // An unset point has nothing around it.
    if (resolver && factory && layers != nullptr && point.IsValid()) {
        const boost::shared_ptr<E3DObjectsManager> manager = Resolve<E3DObjectsManager>();
        for (const auto& pair : *layers) {
            const System::IActiveObjectPtr object =
                SearchLayer(*factory, *resolver, manager.get(), point, pair.first, pair.second);
            if (object)
                return GeocodeObject(object, kind, point, scale, angle);
        }
    }
    return MakeCoordinatePoint(point, kind, scale, angle, scaleKey);
}

IActiveGeocodedPointPtr Geocoder::GeocodeObject(const System::IActiveObjectPtr& object, int kind,
                                                const boost::optional<System::MapPoint>& point,
                                                const boost::optional<float>& scale,
                                                const boost::optional<float>& angle)
{
    if (!object)
        return {};
    System::MapPoint at;
    if (point) {
        at = *point;
    } else {
        System::IActiveObject* target = object->GetTarget();
        const boost::shared_ptr<System::SpatialObject> spatial = target ? target->GetSpatialObject() : nullptr;
        if (!spatial)
            return {};
        const System::SpatialPoint centre = spatial->GetCenter();
        at.x = centre.x;
        at.y = centre.y;
        at.z = 0;
    }
    const System::UIString caption = object->GetCaption();
    return boost::make_shared<ActiveGeocodedPoint>(at, scale, angle, 0, object, caption, object->GetCaption(), kind);
}

IActiveGeocodedPointPtr Geocoder::MakeCoordinatePoint(const System::MapPoint& point, int kind,
                                                      const boost::optional<float>& scale,
                                                      const boost::optional<float>& angle, int scaleKey)
{
    double longitude = std::numeric_limits<double>::quiet_NaN();
    double latitude = longitude;
    if (const boost::shared_ptr<ICartoData> data = Resolve<ICartoData>()) {
        const Core::GeoPoint geo = data->MapToGeo(point);
        longitude = geo.longitude;
        latitude = geo.latitude;
    }
    const System::UIString caption =
        !std::isnan(longitude) && !std::isnan(latitude)
            ? System::UIString(QStringLiteral("%1; %2").arg(FormatDegrees(latitude), FormatDegrees(longitude)))
            : System::UIString("Geocoder", "A location outside of the city");
    return boost::make_shared<ActiveGeocodedPoint>(point, scale, angle, scaleKey, System::IActiveObjectPtr(), caption,
                                                   caption, kind);
}

} // namespace Cartography
