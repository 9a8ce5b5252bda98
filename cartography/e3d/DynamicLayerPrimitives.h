#pragma once

#include "cartography/e3d/DynamicLayerBase.h"

#include "carto/geometry/Geometry.h"

#include <boost/optional.hpp>

#include <vector>

namespace Cartography {

// A dynamic layer whose objects the caller describes: points, arrows, lines, polygons, circles,
// texts, entrance arrows, any geometry. Each operation builds the engine object on the calling
// thread and posts its addition; the handle it answers has layer 0 until the addition has run
// (ask `GetObjectKey` later). A repeated id is dropped by the one-object operations. Nothing is
// made without the 3D objects manager.
class DynamicLayerPrimitives : public DynamicLayerBase, public virtual IDynamicLayerPrimitives
{
    Q_OBJECT

public:
    // `styleLayerFlag` is handed to every engine style layer of the layer.
    DynamicLayerPrimitives(const QString& name, bool styleLayerFlag);

    // A point, turned by `direction` (radians, as the engine takes it) when given.
    E3DObjectId AddPoint(const unsigned int& id, const QString& styleGroup, const AnchorPoint& position,
                         const boost::optional<float>& direction);
    E3DObjectId AddMultipoint(const unsigned int& id, const QString& styleGroup, const Carto::Point2d<int>& position);
    E3DObjectId AddPolyline(const unsigned int& id, const QString& styleGroup,
                            const std::vector<Carto::Point2d<int>>& points);
    E3DObjectId AddPolygon(const unsigned int& id, const QString& styleGroup,
                           const std::vector<Carto::Point2d<int>>& ring);
    E3DObjectId AddCircle(const unsigned int& id, const QString& styleGroup, const Carto::Point2d<int>& centre,
                          const int& radius);
    E3DObjectId AddText(const unsigned int& id, const QString& styleGroup, const std::vector<Carto::Point2d<int>>& path,
                        const QString& text, int styleA, int styleB, unsigned short priority);
    E3DObjectId AddGeometry(const unsigned int& id, const QString& styleGroup, const Carto::GeometryPtr& geometry);

    struct PointCreationData
    {
        QString dvg_name;
        unsigned int id = 0;
        Carto::Point2d<int> position;
        std::uint32_t extra = 0;
    };
    // One posted addition for the whole list; the ids in list order.
    QList<unsigned int> AddPoints(const QList<PointCreationData>& points);

    // IDynamicLayerPrimitives
    DynamicObjectHandle AddCircle(unsigned int id, const QString& styleGroup, const System::MapPoint& centre,
                                  int radius) override;
    // The id comes from a process-wide counter starting at 1; the azimuth is in degrees clockwise
    // from north.
    DynamicObjectHandle AddDirectionalPoint(const QString& styleGroup, const System::MapPoint& point,
                                            const boost::optional<float>& azimuth) override;
    QList<unsigned int> AddEntranceArrows(const QList<EntranceArrowCreationData>& arrows, const QString& style) override;

    // The engine direction of an azimuth: 2π less the azimuth in radians.
    static float DirectionOfAzimuth(float azimuth);

protected:
    bool IsOwnKind(const DynamicObjectOfLayer& object) const override;
    bool StyleLayerFlag() const override { return styleLayerFlag_; }
    // Hands the map view the group a style maker builds for the name, when one does.
    void OnStyleLayerMade(const QString& dvgName) override;

private:
    E3DObjectId Post(const QString& styleGroup, const boost::shared_ptr<CarrierOfE3DDynamicObject>& carrier);

    bool styleLayerFlag_;
};

} // namespace Cartography
