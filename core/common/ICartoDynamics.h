#pragma once

#include "carto/geometry/Types.h"
#include "system/objects/MapPoint.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Cartography {

// The handle of an object on a dynamic layer; `id` is the object id (0: no object).
struct DynamicObjectHandle
{
    std::uint32_t layer = 0;
    std::uint32_t id = 0;
};

// A dynamic layer of application objects on the map. GUI thread.
class IDynamicLayer
{
public:
    virtual ~IDynamicLayer() = default;
    virtual QSet<unsigned int> GetObjectIds() = 0;
    // Attaches the layer to the map views, once.
    virtual void Activate() = 0;
    // Removes the object (the removal is posted to the layer).
    virtual void RemoveObject(unsigned int id) = 0;
    // Draws the layer's objects, or stops drawing them (they stay in the layer); nothing when
    // the layer is in that state already.
    virtual void Show() {}
    virtual void Hide() {}
};

// A dynamic layer of drawn primitives.
class IDynamicLayerPrimitives : public virtual IDynamicLayer
{
public:
    // A circle of `radius` map units drawn with the style group, under the caller's object id.
    virtual DynamicObjectHandle AddCircle(unsigned int id, const QString& styleGroup, const System::MapPoint& centre,
                                          int radius) = 0;
    // A point, turned to `azimuth` (degrees clockwise from north) when given; the layer picks the id.
    virtual DynamicObjectHandle AddDirectionalPoint(const QString& styleGroup, const System::MapPoint& point,
                                                    const boost::optional<float>& azimuth) = 0;

    // One entrance arrow: the caller's object id and the entrance polyline in map coordinates.
    struct EntranceArrowCreationData
    {
        unsigned int id = 0;
        QList<Carto::Point2d<int>> points;
    };
    // One arrow object per record, styled by `style`; the ids of the objects made (none for an
    // empty list).
    virtual QList<unsigned int> AddEntranceArrows(const QList<EntranceArrowCreationData>& arrows, const QString& style)
    {
        (void)arrows;
        (void)style;
        return {};
    }
};

// A dynamic layer that draws copies of objects of the static map layers.
class IDynamicLayerStaticBased : public virtual IDynamicLayer
{
};

// The map's dynamic-layer component, found through the component registry. Each call makes a new,
// independent layer that the caller owns alone; nothing is kept or looked up by name. A layer
// belongs to the calling thread. Failures of the layer's construction pass to the caller.
class ICartoDynamics
{
public:
    virtual ~ICartoDynamics() = default;
    // A new layer of primitives under `name`; the layer keeps `flag`.
    virtual boost::shared_ptr<IDynamicLayerPrimitives> CreatePrimitivesLayer(const QString& name, bool flag) = 0;
    // A new layer of copies of static map objects under `name`.
    virtual boost::shared_ptr<IDynamicLayerStaticBased> CreateStaticBasedLayer(const QString& name) = 0;
};

} // namespace Cartography

Q_DECLARE_INTERFACE(Cartography::ICartoDynamics, "ICartoDynamics")
