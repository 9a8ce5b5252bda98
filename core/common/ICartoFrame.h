#pragma once

#include "core/common/MapPosition.h"
#include "system/objects/IActiveObject.h"
#include "system/objects/MapPoint.h"

#include <QList>

#include <boost/optional.hpp>

#include <cstdint>
#include <functional>

#include <utility>
#include <vector>

namespace Cartography {

// The map screen, found through the component registry. The implementing component is a QObject
// with the Qt signal SignalMapHidden(bool hidden). GUI thread.
class ICartoFrame
{
public:
    virtual ~ICartoFrame() = default;
    // The map's current position; a saved or all-zero one without a map widget.
    virtual Carto::MapPosition GetMapPosition() = 0;
    // Moves the map; what is not given stays. `anchor` is the fractions of the view's width and
    // height at which the centre is put.
    virtual void MoveMap(const boost::optional<System::MapPoint>& centre, const boost::optional<double>& scale,
                         const boost::optional<float>& azimuth,
                         const boost::optional<std::pair<float, float>>& anchor,
                         const std::vector<System::MapPoint>& points, int flag) = 0;
    // Sets the view so that the points are visible (fit mode 2: all), turned to `azimuth` if given.
    virtual void ShowMapPoints(const std::vector<System::MapPoint>& points, int fitMode,
                               const boost::optional<float>& azimuth, const boost::optional<double>& value,
                               int flag) = 0;
    // The centre of zoom and rotation requests without a screen point; empty clears it.
    virtual void SetRotationPivot(const boost::optional<System::MapPoint>& pivot) = 0;
    // The map screen is up.
    virtual bool IsMapShown() = 0;
    // Switches to the map screen.
    virtual void ShowMap() {}
    // Opens the callout of the object on the map object (layer handle, map object id) at the
    // point, moving the map there; nothing by default.
    virtual void ShowObjectCallout(std::uint32_t layer, std::int32_t mapObjectId, const System::MapPoint& point,
                                   const System::IActiveObjectPtr& object)
    {
        (void)layer;
        (void)mapObjectId;
        (void)point;
        (void)object;
    }
    // Flies the map to the last of the points and calls `finished` when the flight ends; false,
    // and no call, when it does not fly (no points, no map, the map screen not up).
    virtual bool MoveToLastPoint(const QList<System::MapPoint>& points, const std::function<void()>& finished)
    {
        (void)points;
        (void)finished;
        return false;
    }
};

} // namespace Cartography
