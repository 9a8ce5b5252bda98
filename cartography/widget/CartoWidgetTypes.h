#pragma once

#include "carto/geometry/Geometry.h"
#include "carto/layers/Selection.h"
#include "core/indoor/IndoorPlanData.h"
#include "system/objects/IActiveObject.h"
#include "system/objects/MapPoint.h"

#include <boost/optional.hpp>

#include <QList>
#include <QMetaType>

class QKeyEvent;

namespace Cartography {

// How the view moves: animation 100 jumps, 200 flies, any other value moves nothing; zoom mode
// 0 keeps the scale (1-9 choose one for the objects); the objects to fit; the indoor plan to show.
struct FlyContext
{
    int animation = 200;
    int zoomMode = 0;
    QList<System::IActiveObjectPtr> objects;
    boost::optional<Core::IndoorPlanDataUniqueKey> plan;
};

// What a callout shows: the map objects in order, the one shown now, where it stands (the
// invalid point when unknown) and its active object (may be empty).
struct CalloutData
{
    QList<Carto::ComplexId> keys;
    Carto::ComplexId key;
    System::MapPoint point;
    System::IActiveObjectPtr object;
};

// One 3D object found under a tap: its map object and the map point where it was hit.
struct IdentifiedE3DObject
{
    Carto::ComplexId key;
    Carto::Point3d<int> point{0, 0, 0};
};

using ScreenPointQueued = Carto::Point2d<int>;
using MapPointQueued = System::MapPoint;
using IdentifiedE3DObjectsListQueued = QList<IdentifiedE3DObject>;

// An open callout over the map. It deletes itself; its close reaches the widget's RemoveCallout.
class ICallout
{
public:
    virtual ~ICallout() = default;
    virtual void Close() = 0;
    // The anchor's offset inside the callout, and the callout's rectangle (x1, y1, x2, y2).
    virtual QPoint GetAnchorOffset() const = 0;
    virtual QRect GetRect() const = 0;
    virtual System::IActiveObjectPtr GetObject() const = 0;
    virtual System::MapPoint GetMapPoint() const = 0;
    virtual Carto::ComplexId GetObjectKey() const = 0;
    virtual void EventMapPositionChanged() = 0;
    virtual void EventViewportSizeChanged() = 0;
    // True when the callout consumed the key.
    virtual bool HandleKey(QKeyEvent* event) = 0;
};

// The open point context menu over the map; its close reaches the widget's OnPointMenuClosed.
class IPointContextMenu
{
public:
    virtual ~IPointContextMenu() = default;
    virtual System::IActiveObjectPtr GetObject() const = 0;
    virtual void Close() = 0;
    virtual void Dismiss() = 0;
};

} // namespace Cartography

Q_DECLARE_METATYPE(QList<Cartography::IdentifiedE3DObject>)
