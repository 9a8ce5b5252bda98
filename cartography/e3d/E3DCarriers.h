#pragma once

#include "cartography/e3d/ISelection.h"
#include "core/common/IE3DLayers.h"

#include "carto/geometry/Geometry.h"

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace Carto {
class IDynamicObject;
class IObjectProxy;
class ISelection;
class StyleDynamicLayer;
} // namespace Carto

// The application's handles on map engine objects. A carrier holds its object weakly and keeps it
// in the 3D objects storage while the carrier lives, so the object goes when the carrier goes or
// when the city data file closes. Every question locks the object afresh; a gone object gives the
// fixed "unknown" answers (the unset rectangle, the invalid point, `distance_unknow`, 0 ids,
// false). Carriers cache nothing and take no lock; they may be made on any thread (dynamic layers
// are filled from background jobs) and are asked on the thread that uses their object.
namespace Cartography {

// Where a geometry lies, as the spatial carriers answer it; an empty geometry gives "unknown".
namespace E3DGeometry {
System::SpatialRect BoundingRect(const Carto::GeometryPtr& geometry);
System::SpatialPoint Center(const Carto::GeometryPtr& geometry);
System::SpatialPoint NearestPoint(const Carto::GeometryPtr& geometry, const System::SpatialPoint& point);
// The distance rounded half away from zero.
std::int32_t Distance(const Carto::GeometryPtr& geometry, const System::SpatialPoint& point);
} // namespace E3DGeometry

// The spatial answers of a carrier, computed from the geometry that `GetGeometry` reaches.
template <class Base>
class E3DSpatialCarrier : public Base
{
public:
    System::SpatialRect GetRect() const override { return E3DGeometry::BoundingRect(GetGeometry()); }
    System::SpatialPoint GetCenter() const override { return E3DGeometry::Center(GetGeometry()); }
    System::SpatialPoint GetNearestPoint(const System::SpatialPoint& p) const override
    {
        return E3DGeometry::NearestPoint(GetGeometry(), p);
    }
    std::int32_t GetDistance(const System::SpatialPoint& p) const override
    {
        return E3DGeometry::Distance(GetGeometry(), p);
    }
    // Empty once the object is gone.
    virtual Carto::GeometryPtr GetGeometry() const = 0;
};

// A geometry.
class CarrierOfE3DGeometry : public E3DSpatialCarrier<System::ISpatialObject>, boost::noncopyable
{
public:
    explicit CarrierOfE3DGeometry(const boost::shared_ptr<const Carto::IGeometry>& geometry);
    ~CarrierOfE3DGeometry() override;

    Carto::GeometryPtr GetGeometry() const override { return geometry_.lock(); }
    bool IsValid() const { return bool(GetGeometry()); }

private:
    boost::weak_ptr<const Carto::IGeometry> geometry_;
};

// An object of a static engine layer, through its object proxy.
class CarrierOfE3DObjectProxy : public E3DSpatialCarrier<CarrierBaseOfE3DObjectOfLayer>, boost::noncopyable
{
public:
    explicit CarrierOfE3DObjectProxy(const boost::shared_ptr<Carto::IObjectProxy>& proxy);
    ~CarrierOfE3DObjectProxy() override;

    bool IsValid() const override;
    // The engine id of the object's layer.
    int GetLayer() const override;
    int GetObjectKey() const override;

    Carto::GeometryPtr GetGeometry() const override;

private:
    boost::weak_ptr<Carto::IObjectProxy> proxy_;
};

// An engine dynamic object; each question goes through a fresh proxy of the object.
class CarrierOfE3DDynamicObject : public E3DSpatialCarrier<CarrierBaseOfE3DObjectOfLayer>, boost::noncopyable
{
public:
    explicit CarrierOfE3DDynamicObject(const boost::shared_ptr<Carto::IDynamicObject>& object);
    ~CarrierOfE3DDynamicObject() override;

    bool IsValid() const override;
    // 0 while the object is in no layer.
    int GetLayer() const override;
    // The id the object was made with.
    int GetObjectKey() const override;

    boost::shared_ptr<Carto::IDynamicObject> GetObject() const { return object_.lock(); }
    Carto::GeometryPtr GetGeometry() const override;

private:
    boost::shared_ptr<Carto::IObjectProxy> FreshProxy() const;

    boost::weak_ptr<Carto::IDynamicObject> object_;
};

// An engine selection of static-layer objects; the engine draws it.
class CarrierOfE3DSelection : public ISelection, boost::noncopyable
{
public:
    explicit CarrierOfE3DSelection(const boost::shared_ptr<Carto::ISelection>& selection);
    ~CarrierOfE3DSelection() override;

    void Clear() override;
    bool IsEmpty() override;
    void Add(const QList<E3DObjectId>& objects) override;
    void Remove(const QList<E3DObjectId>& objects) override;
    QList<E3DObjectId> GetObjects() override;

private:
    boost::weak_ptr<Carto::ISelection> selection_;
};

// An engine style layer of dynamic objects, shown on the map with its priority.
class CarrierOfE3DStyleDynamicLayer : boost::noncopyable
{
public:
    CarrierOfE3DStyleDynamicLayer(float priority, const boost::shared_ptr<Carto::StyleDynamicLayer>& layer);
    ~CarrierOfE3DStyleDynamicLayer();

    // 0 once the layer is gone.
    unsigned int GetLayerId() const;
    // An object that is gone is not added.
    void AddObject(const boost::shared_ptr<CarrierOfE3DDynamicObject>& object);
    void RemoveObject(const unsigned int& objectId);
    // Adds the layer to the open map's dynamic layers, or takes it off; nothing without a map.
    void Show();
    void Hide();
    float GetPriority() const { return priority_; }

private:
    float priority_;
    boost::weak_ptr<Carto::StyleDynamicLayer> layer_;
};

} // namespace Cartography
