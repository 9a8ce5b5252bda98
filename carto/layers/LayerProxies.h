#pragma once

#include "carto/geometry/Geometry.h"

#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Carto {

class ILayerProxy;
class IViewport;

// Something on the map with a shape. Proxies never keep what they describe alive: once it is
// gone, `is_valid` answers false.
class IGeometryProxy : boost::noncopyable
{
public:
    virtual ~IGeometryProxy() = default;
    virtual bool is_valid() const = 0;
    // Null when the object has no shape.
    virtual GeometryPtr geometry() = 0;
};

// One object of a layer, static or dynamic.
class IObjectProxy : public IGeometryProxy
{
public:
    virtual unsigned id() const = 0;
    virtual boost::shared_ptr<ILayerProxy> layer() const = 0;
};

// A one-pass cursor over objects; null at the end and on every call after it.
class IObjectEnumerator
{
public:
    virtual ~IObjectEnumerator() = default;
    virtual boost::shared_ptr<IObjectProxy> next() = 0;
};

// The questions any layer answers. Ids the layer does not hold give empty answers, not errors.
class ILayerConstProxy : boost::noncopyable
{
public:
    virtual ~ILayerConstProxy() = default;
    virtual bool is_valid() const = 0;
    // The listed objects' shapes merged; null for an empty list or when one id is unknown.
    virtual GeometryPtr geometry(const std::vector<unsigned>& ids) const = 0;
    virtual unsigned id() const = 0;
    virtual const std::wstring& name() const = 0;
    virtual bool is_dynamic() const = 0;
    virtual unsigned object_count() const = 0;
    // Empty when there is no text.
    virtual std::wstring object_text(const IViewport& viewport, unsigned id) const = 0;
    virtual boost::optional<Box<int>> bounding_box() const = 0;
};

// A layer's objects for application code.
class ILayerProxy : public ILayerConstProxy
{
public:
    // Null when the layer has no such object. `with_geometry` reads the shape at once.
    virtual boost::shared_ptr<IObjectProxy> object(unsigned id, bool with_geometry) = 0;
    // The objects in the order of the ids; empty when any id is unknown.
    virtual std::vector<boost::shared_ptr<IObjectProxy>> objects(const std::vector<unsigned>& ids,
                                                                 bool with_geometry) = 0;
    virtual std::vector<boost::shared_ptr<IObjectProxy>> all_objects(bool with_geometry) = 0;
    // The objects whose shape meets the area, each once. Throws std::invalid_argument for a null area.
    virtual boost::shared_ptr<IObjectEnumerator> objects_in_area(const GeometryPtr& area, bool with_geometry) = 0;
    // Runs the callback once when the object leaves the layer; returns the registration's id.
    virtual int add_object_removal_listener(unsigned id, const boost::function<void()>& callback) = 0;
    // An unknown registration is ignored.
    virtual void remove_object_removal_listener(int connection) = 0;
};

// The proxies `make` gives for the ids, in their order; empty as soon as one id gives none.
template <typename Make>
std::vector<boost::shared_ptr<IObjectProxy>> proxies_of(const std::vector<unsigned>& ids, Make make)
{
    std::vector<boost::shared_ptr<IObjectProxy>> found;
    found.reserve(ids.size());
    for (unsigned id : ids) {
        auto proxy = make(id);
        if (!proxy)
            return {};
        found.push_back(std::move(proxy));
    }
    return found;
}

} // namespace Carto
