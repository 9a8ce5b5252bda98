#pragma once

#include "cartography/geocoder/ActiveGeocodedPoint.h"
#include "core/common/IE3DLayers.h"
#include "core/common/IGeocoder.h"
#include "system/objects/ActiveObjectFactory.h"

#include <QList>
#include <QString>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Cartography {

class ICartoObjectFactory;

// An angle in degrees as "D°M'S.HH''" without sign: minutes, seconds and hundredths right-aligned
// in two places with blanks (55.7558 gives 55°45'20.88'', 37.6173 gives 37°37' 2.28'').
QString FormatDegrees(double value);

// The geocoder ("geocoder"): names a map point after the nearest stop, building, sight, street,
// area or city that the search of its scale finds, or by its coordinates; chooses among the
// objects identified under a long press; and rebuilds geocoded points from stable strings.
// GUI thread; its tables are written only by Initialize.
class Geocoder : public System::ActiveObjectFactory<System::IActiveObjectFactory>, public IGeocoder
{
    Q_OBJECT

public:
    // The layers tried for a scale key, in order, with their search radius.
    typedef std::vector<std::pair<std::wstring, float>> LayerList;

    Geocoder();

    void Register() override;
    void Initialize() override;

    IActiveGeocodedPointPtr GeocodeObject(const System::IActiveObjectPtr& object, int kind,
                                          const boost::optional<System::MapPoint>& point,
                                          const boost::optional<float>& scale,
                                          const boost::optional<float>& angle) override;
    IActiveGeocodedPointPtr GeocodePoint(const System::MapPoint& point, int kind, const boost::optional<float>& scale,
                                         const boost::optional<float>& angle, int scaleKey) override;
    IActiveGeocodedPointPtr MakeCoordinatePoint(const System::MapPoint& point, int kind,
                                                const boost::optional<float>& scale,
                                                const boost::optional<float>& angle, int scaleKey) override;
    // The point named after the identified hit of the highest layer priority (a sight, then a
    // stop, then a building; the first among equals); empty when no hit has a priority.
    IActiveGeocodedPointPtr ChooseIdentifiedObject(const QList<IdentifiedE3DObject>& hits, int kind,
                                                   const boost::optional<System::MapPoint>& point,
                                                   const boost::optional<float>& scale,
                                                   const boost::optional<float>& angle);

    // The scale table entry of a scale key (the smallest key not below it); null above the last.
    const LayerList* LayersForScaleKey(int scaleKey) const;

    // Factory operations: only stable strings make points.
    const TypeTable& GetTypes() const override { return types_; }
    System::IActiveObjectPtr CreateObject(const System::ActiveObjectType&, const std::int32_t&) override { return {}; }
    System::IActiveObjectPtr CreateFromStableString(const QString& text) override;
    ObjectList ListObjects(const System::ActiveObjectType&) override { return {}; }
    ObjectList GetObjectsAt(const System::SpatialRect&, std::int32_t, const System::ActiveObjectType&) override
    {
        return {};
    }
    void FillSortKeys(System::ActiveObjectType, QList<System::ObjectSortRecord>&, void*) override {}

private:
    // Whether a made object can name a point: a building needs its address, a street its full
    // name, any other object its caption.
    bool HasText(const std::wstring& code, const System::IActiveObjectPtr& object) const;
    // The object named after the best hit in range of one layer; empty when none is.
    System::IActiveObjectPtr SearchLayer(ICartoObjectFactory& factory, IE3DLayersResolver& resolver,
                                         E3DObjectsManager* manager, const System::MapPoint& point,
                                         const std::wstring& code, float radius) const;

    std::map<int, LayerList> scales_;
    std::map<std::wstring, int> priorities_;
    std::set<std::wstring> houseLayers_;
    std::set<std::wstring> streetLayers_;
    TypeTable types_;
};

} // namespace Cartography
