#pragma once

#include "core/common/ICoordinateTransformation.h"
#include "system/registry/QZComponentBase.h"

#include <QObject>

Q_DECLARE_INTERFACE(Core::ICoordinateTransformationGeo, "ICoordinateTransformationGeo")
Q_DECLARE_INTERFACE(Core::ICoordinateTransformationUtm, "ICoordinateTransformationUtm")

namespace Core {

// The component "CoordinateTransformation": keeps the projection of the open city, set when a
// city opens and dropped when it closes. Conversions from any thread; slots on the GUI thread.
class CoordinateTransformation : public System::QZComponentBase, public ICoordinateTransformationGeo,
                                 public ICoordinateTransformationUtm
{
    Q_OBJECT
    Q_INTERFACES(Core::ICoordinateTransformationGeo Core::ICoordinateTransformationUtm)

public:
    static const char* const c_component_name;

    CoordinateTransformation();

    void Initialize() override;
    void Register() override;

    bool LocalToGeo(const MapPoint& in, GeoPoint& out) override;
    bool LocalToLocation(const MapPoint& in, qzLocation::Data::Location& out) override;
    bool LocalRectToGeo(const MapRect& in, GeoRect& out) override;
    bool GeoToLocal(const GeoPoint& in, MapPoint& out) override;
    bool LocationToLocal(const qzLocation::Data::Location& in, MapPoint& out) override;
    bool GeoRectToLocal(const GeoRect& in, MapRect& out) override;
    std::string SpheroidName() override;
    bool LocalToUtm(const MapPoint& in, UtmPoint& out) override;
    bool UtmToLocal(const UtmPoint& in, MapPoint& out) override;
    std::string UtmZoneName() override;

public slots:
    void OnSignalDataFileChanged();
    void OnSignalDataFileAboutToClose();

private:
    qzCoordinateTransformation::QzCoordinateTransformation transformation_;  // thread-safe itself
};

} // namespace Core
