#include "core/coordinates/CoordinateTransformation.h"

#include "core/common/IDataFile.h"
#include "data/container/vort_data_file.h"
#include "core/common/Location.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QMutexLocker>

#include <algorithm>

namespace Core {

const char* const CoordinateTransformation::c_component_name = "CoordinateTransformation";

CoordinateTransformation::CoordinateTransformation() : QZComponentBase(c_component_name) {}

void CoordinateTransformation::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ICoordinateTransformationGeo>(this);
    System::ComponentPrivate::RegisterInterface<ICoordinateTransformationUtm>(this);
}

void CoordinateTransformation::Initialize()
{
    const auto files = ResolveList<IDataFile>(std::string(), 1);
    if (!files.empty()) {
        if (auto* object = dynamic_cast<QObject*>(files.front().get())) {
            connect(object, SIGNAL(SignalDataFileChanged()), this, SLOT(OnSignalDataFileChanged()));
            connect(object, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(OnSignalDataFileAboutToClose()));
        }
    }
    OnSignalDataFileChanged();
}

void CoordinateTransformation::OnSignalDataFileChanged()
{
    const auto files = ResolveList<IDataFile>(std::string(), 1);
    if (files.empty())
        return;
    const auto file = files.front()->GetDataFile();
    if (!file)
        return;
    const VortData::options::spatial_reference& reference = file->options()->map_spatial_reference;
    if (reference.name.empty())
        return;
    transformation_.SetSpatialReference(reference.name, static_cast<std::int32_t>(reference.values[0]),
                                        static_cast<std::int32_t>(reference.values[1]),
                                        static_cast<std::int32_t>(reference.values[2]),
                                        static_cast<std::int32_t>(reference.values[3]));
}

void CoordinateTransformation::OnSignalDataFileAboutToClose()
{
    transformation_.Reset();
}

bool CoordinateTransformation::LocalToGeo(const MapPoint& in, GeoPoint& out)
{
    return transformation_.LocalToGeo(in, out);
}

bool CoordinateTransformation::LocalToLocation(const MapPoint& in, qzLocation::Data::Location& out)
{
    GeoPoint geo;
    if (!LocalToGeo(in, geo))
        return false;
    out.values[qzLocation::Data::Location::kLatitude] = {true, geo.latitude};
    out.values[qzLocation::Data::Location::kLongitude] = {true, geo.longitude};
    return true;
}

bool CoordinateTransformation::LocalRectToGeo(const MapRect& in, GeoRect& out)
{
    const MapPoint corners[4] = {{in.x1, in.y1, 0}, {in.x2, in.y2, 0}, {in.x1, in.y2, 0}, {in.x2, in.y1, 0}};
    GeoPoint geo[4];
    for (int i = 0; i < 4; ++i) {
        if (!transformation_.LocalToGeo(corners[i], geo[i]))
            return false;
    }
    const auto lon = std::minmax({geo[0].longitude, geo[1].longitude, geo[2].longitude, geo[3].longitude});
    const auto lat = std::minmax({geo[0].latitude, geo[1].latitude, geo[2].latitude, geo[3].latitude});
    out = GeoRect{lon.first, lat.first, lon.second, lat.second};
    return true;
}

bool CoordinateTransformation::GeoToLocal(const GeoPoint& in, MapPoint& out)
{
    return transformation_.GeoToLocal(in, out);
}

bool CoordinateTransformation::LocationToLocal(const qzLocation::Data::Location& in, MapPoint& out)
{
    const auto& latitude = in.values[qzLocation::Data::Location::kLatitude];
    const auto& longitude = in.values[qzLocation::Data::Location::kLongitude];
    if (!latitude.present || !longitude.present)
        return false;
    return GeoToLocal(GeoPoint{longitude.value, latitude.value}, out);
}

bool CoordinateTransformation::GeoRectToLocal(const GeoRect& in, MapRect& out)
{
    const GeoPoint corners[4] = {{in.longitude1, in.latitude1},
                                 {in.longitude2, in.latitude2},
                                 {in.longitude1, in.latitude2},
                                 {in.longitude2, in.latitude1}};
    MapPoint map[4];
    for (int i = 0; i < 4; ++i) {
        if (!transformation_.GeoToLocal(corners[i], map[i]))
            return false;
    }
    const auto x = std::minmax({map[0].x, map[1].x, map[2].x, map[3].x});
    const auto y = std::minmax({map[0].y, map[1].y, map[2].y, map[3].y});
    out = MapRect{x.first, y.first, x.second, y.second};
    return true;
}

std::string CoordinateTransformation::SpheroidName()
{
    return transformation_.SpheroidName();
}

bool CoordinateTransformation::LocalToUtm(const MapPoint& in, UtmPoint& out)
{
    return transformation_.LocalToUtm(in, out);
}

bool CoordinateTransformation::UtmToLocal(const UtmPoint& in, MapPoint& out)
{
    return transformation_.UtmToLocal(in, out);
}

std::string CoordinateTransformation::UtmZoneName()
{
    return transformation_.UtmZoneName();
}

} // namespace Core
