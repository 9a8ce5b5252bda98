#pragma once

#include "cartography/e3d/E3DObjectId.h"

#include "carto/geometry/Types.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <QList>

#include <cstdint>
#include <vector>

namespace Cartography {

class CarrierOfE3DDynamicObject;
class CarrierOfE3DGeometry;
class ISelection;

// Engine objects made for the application and handed back in carriers. GUI thread; a missing
// engine gives empty pointers.
class IE3DObjectsFactory
{
public:
    virtual ~IE3DObjectsFactory() = default;
    // One dynamic object (id 0) over the merged geometries of the listed static objects; empty
    // when none of them exists.
    virtual boost::shared_ptr<CarrierOfE3DDynamicObject>
    CreateObjectFromStaticObjects(const QList<E3DObjectId>& objects) = 0;
    virtual boost::shared_ptr<CarrierOfE3DGeometry>
    CreatePolylineGeometry(const std::vector<Carto::Point2d<int>>& points) = 0;
    virtual boost::shared_ptr<CarrierOfE3DGeometry> CreatePointGeometry(const AnchorPoint& point) = 0;
    // A new engine selection drawn in the colour (empty: the layers' own selection look).
    virtual boost::shared_ptr<ISelection> CreateSelection(const boost::optional<std::uint32_t>& colour) = 0;
};

// The one selection of map objects. GUI thread; the implementer signals every change.
class IE3DSelectionManager
{
public:
    virtual ~IE3DSelectionManager() = default;
    virtual void SelectObject(const E3DObjectId& object) = 0;
    virtual void SelectObject(const E3DObjectRef& object) = 0;
    // Replaces the selection; an empty list before any selection exists does nothing.
    virtual void SetSelection(const QList<E3DObjectId>& objects) = 0;
    virtual void SetSelection(const QList<E3DObjectRef>& objects) = 0;
    virtual QList<E3DObjectId> GetSelection() = 0;
    virtual bool IsSelectionEmpty() = 0;
    virtual void ClearSelection() = 0;
};

} // namespace Cartography
