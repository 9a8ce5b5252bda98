#pragma once

#include "carto/geometry/Geometry.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tme {
namespace tmrender {
class InplaceGeometryObjectLoader;
}
} // namespace tme

namespace Carto {

class ICartoPrivate;
class IDynamicLayerView;
class IViewport;

// An object of a layer, for application code.
class IObjectProxy
{
public:
    virtual ~IObjectProxy() = default;
    virtual std::uint32_t layer_id() const = 0;
    // The object's index within its layer.
    virtual std::uint32_t id() const = 0;
};

class ObjectProxy : public IObjectProxy
{
public:
    ObjectProxy(std::uint32_t layer, std::uint32_t id) : layer_(layer), id_(id) {}
    std::uint32_t layer_id() const override { return layer_; }
    std::uint32_t id() const override { return id_; }

private:
    std::uint32_t layer_;
    std::uint32_t id_;
};

// A layer of the map, static or dynamic, for application code.
class ILayerProxy
{
public:
    virtual ~ILayerProxy() = default;
    virtual std::uint32_t id() const = 0;
    // The object of that index; empty when the layer has none such.
    virtual boost::shared_ptr<IObjectProxy> object(std::uint32_t index) const;
    // The shape of the listed objects together; null when none of them has one.
    virtual GeometryPtr objects_geometry(const std::vector<std::uint32_t>& ids) const;
};

// A layer of the map data. Keeps the facade only weakly.
class StaticLayerProxy : public ILayerProxy
{
public:
    StaticLayerProxy(const boost::shared_ptr<ICartoPrivate>& carto, std::uint32_t id, const std::wstring& name,
                     std::uint32_t objectCount,
                     const boost::shared_ptr<tme::tmrender::InplaceGeometryObjectLoader>& loader);
    std::uint32_t id() const override { return id_; }
    const std::wstring& name() const { return name_; }
    std::uint32_t object_count() const { return objectCount_; }
    boost::shared_ptr<IObjectProxy> object(std::uint32_t index) const override;
    // Throws std::runtime_error "Invalid object ID" for an id of 0, as the map data does.
    GeometryPtr objects_geometry(const std::vector<std::uint32_t>& ids) const override;

private:
    boost::weak_ptr<ICartoPrivate> carto_;
    std::uint32_t id_;
    std::wstring name_;
    std::uint32_t objectCount_;
    boost::shared_ptr<tme::tmrender::InplaceGeometryObjectLoader> loader_;
};

class IDynamicLayerPrivate
{
public:
    virtual ~IDynamicLayerPrivate() = default;
    virtual boost::shared_ptr<IDynamicLayerView> create_view(IViewport& viewport) = 0;
    // The sublayer numbers that identification reports for the layer's objects.
    virtual std::vector<std::uint32_t> sublayer_ids() const = 0;
    virtual void forget_view(IDynamicLayerView* view) = 0;
};

// The building each indoor layer's plans belong to, and the shape of each such building, in the
// order of the pairs.
struct IndoorData
{
    IndoorData(std::unordered_map<std::uint32_t, std::uint32_t> mapping,
               std::vector<std::pair<std::uint32_t, std::uint32_t>> objects, GeometryList geometries)
        : mapping(std::move(mapping)), objects(std::move(objects)), geometries(std::move(geometries))
    {
    }
    const std::unordered_map<std::uint32_t, std::uint32_t> mapping;
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> objects;
    const GeometryList geometries;
};

// A layer of application content. Ids come from one counter that starts at 1000, so they never
// meet the ids of a map's own layers.
class IDynamicLayer
{
public:
    IDynamicLayer();
    virtual ~IDynamicLayer() = default;
    std::uint32_t id() const { return id_; }
    virtual std::wstring name() const = 0;
    virtual boost::shared_ptr<ILayerProxy> proxy() = 0;
    virtual IDynamicLayerPrivate* private_impl() = 0;

private:
    std::uint32_t id_;
};

// The application's dynamic layers in list order; tells its owner after a layer was added and
// when one is removed.
class DynamicLayerManager
{
public:
    using LayerCallback = boost::function<void(const boost::shared_ptr<IDynamicLayer>&)>;
    DynamicLayerManager(const LayerCallback& added, const LayerCallback& removed);
    virtual ~DynamicLayerManager() = default;

    // A layer already in the list stays where it is and is not announced again.
    void add_layer(const boost::shared_ptr<IDynamicLayer>& layer);
    // A layer that is not in the list is ignored.
    void remove_layer(const boost::shared_ptr<IDynamicLayer>& layer);
    const std::list<boost::shared_ptr<IDynamicLayer>>& layers() const { return layers_; }

private:
    LayerCallback added_;
    LayerCallback removed_;
    std::list<boost::shared_ptr<IDynamicLayer>> layers_;
};

} // namespace Carto
