#pragma once

#include "carto/geometry/Geometry.h"
#include "carto/layers/LayerProxies.h"
#include "carto/layers/StaticLayerView.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Carto {

class ILayerProxy;
class IViewport;

// Turns application shapes into the engine's scene nodes; each entry makes a node that carries
// the identify pair. An empty entry, or a null shape, builds nothing (a null node). Objects read
// the builders in force when a view asks for a node; the scene's own (scene_node_builders) are in
// force until others are set.
struct DynamicNodeBuilders
{
    GeometryNodeBuilder geometry;
    boost::function<tme::tmrender::SceneNodePtr(const GeometryPtr&, const ComplexIdInternal&,
                                                const boost::optional<float>& direction)>
        directional;
    GeometryNodeBuilder multipoint;
    boost::function<tme::tmrender::SceneNodePtr(const GeometryPtr&, const ComplexIdInternal&, const std::wstring& text,
                                                std::uint16_t priority, std::int32_t style_a, std::int32_t style_b)>
        text;
};

// The scene's own builders: build_geometry_node, build_directional_node, build_multipoint_node and
// build_text_node.
DynamicNodeBuilders scene_node_builders();
// The builders in force (guarded by a mutex inside); a copy, so a caller never sees them change
// under it.
DynamicNodeBuilders dynamic_node_builders();
void set_dynamic_node_builders(const DynamicNodeBuilders& builders);

// An object's drawing recipe for one layer view: which viewport changes make its node stale
// (ViewportChangeType bits) and how to build the node.
class IDynamicObjectView : boost::noncopyable
{
public:
    virtual ~IDynamicObjectView() = default;
    virtual unsigned object_id() const = 0;
    virtual unsigned rebuild_mask() const = 0;
    // Throws boost::bad_function_call for a recipe without a builder.
    virtual tme::tmrender::SceneNodePtr build_scene_node(IViewport& viewport, unsigned sublayer) = 0;
    virtual int geometry_class() const = 0;
};

class DynamicObjectView : public IDynamicObjectView
{
public:
    using Builder = boost::function<tme::tmrender::SceneNodePtr(IViewport&, unsigned)>;
    DynamicObjectView(unsigned id, unsigned rebuild_mask, const Builder& builder, int geometry_class)
        : id_(id), rebuildMask_(rebuild_mask), builder_(builder), geometryClass_(geometry_class)
    {
    }
    unsigned object_id() const override { return id_; }
    unsigned rebuild_mask() const override { return rebuildMask_; }
    tme::tmrender::SceneNodePtr build_scene_node(IViewport& viewport, unsigned sublayer) override
    {
        return builder_(viewport, sublayer);
    }
    int geometry_class() const override { return geometryClass_; }

private:
    unsigned id_;
    unsigned rebuildMask_;
    Builder builder_;
    int geometryClass_;
};

// How layers and views reach an object. Its alive token dies with it, which is how proxies
// notice that the object is gone.
class IDynamicObjectPrivate : boost::noncopyable
{
public:
    IDynamicObjectPrivate();
    virtual ~IDynamicObjectPrivate() = default;
    // A new recipe on every call; it may be used only while the object lives.
    virtual boost::shared_ptr<IDynamicObjectView> create_view() const = 0;
    virtual void set_layer(const boost::shared_ptr<ILayerProxy>& layer) = 0;
    // Null until a layer takes the object.
    virtual boost::shared_ptr<ILayerProxy> layer() const = 0;
    virtual const GeometryPtr& geometry() const = 0;
    const boost::shared_ptr<int>& alive_token() const { return aliveToken_; }

private:
    boost::shared_ptr<int> aliveToken_;
};

class DynamicObjectPrivate : public IDynamicObjectPrivate
{
public:
    DynamicObjectPrivate(unsigned id, const GeometryPtr& geometry, unsigned rebuild_mask);
    boost::shared_ptr<IDynamicObjectView> create_view() const override;
    void set_layer(const boost::shared_ptr<ILayerProxy>& layer) override { layer_ = layer; }
    boost::shared_ptr<ILayerProxy> layer() const override { return layer_; }
    const GeometryPtr& geometry() const override { return geometry_; }
    // The object's node: its shape with the identify pair {sublayer, id}.
    virtual tme::tmrender::SceneNodePtr build_scene_node(IViewport& viewport, unsigned sublayer) const;
    unsigned id() const { return id_; }

private:
    unsigned id_;
    boost::shared_ptr<ILayerProxy> layer_;
    GeometryPtr geometry_;
    unsigned rebuildMask_;
};

// Something the application draws over the map, with an id of its choice. Objects never change
// after construction; made only through boost::make_shared.
class IDynamicObject : public boost::enable_shared_from_this<IDynamicObject>, boost::noncopyable
{
public:
    explicit IDynamicObject(unsigned id) : id_(id) {}
    virtual ~IDynamicObject() = default;
    // Never null.
    virtual IDynamicObjectPrivate* private_part() = 0;
    unsigned id() const { return id_; }

private:
    unsigned id_;
};

// A circle: its shape is the 256-gon; it is drawn with as few vertices (4 to 256, a power of two)
// as keep every chord within half a pixel of the circle at the viewport's scale and density.
class CircleDynamicObject : public IDynamicObject
{
public:
    CircleDynamicObject(unsigned id, const Point2d<int>& centre, int radius);
    ~CircleDynamicObject() override;
    IDynamicObjectPrivate* private_part() override;

private:
    DynamicObjectPrivate* impl_;
};

// A point with an optional direction (radians).
class DirectionalDynamicObject : public IDynamicObject
{
public:
    DirectionalDynamicObject(unsigned id, const Point2d<int>& position, const boost::optional<float>& direction);
    ~DirectionalDynamicObject() override;
    IDynamicObjectPrivate* private_part() override;

private:
    DynamicObjectPrivate* impl_;
};

// An entrance arrow along a line.
class EntranceArrowDynamicObject : public IDynamicObject
{
public:
    EntranceArrowDynamicObject(unsigned id, const std::vector<Point2d<int>>& points);
    ~EntranceArrowDynamicObject() override;
    IDynamicObjectPrivate* private_part() override;

private:
    DynamicObjectPrivate* impl_;
};

// A set of points drawn alike.
class Multipoint : public IDynamicObject
{
public:
    Multipoint(unsigned id, const std::vector<Point2d<int>>& points);
    ~Multipoint() override;
    IDynamicObjectPrivate* private_part() override;

private:
    DynamicObjectPrivate* impl_;
};

// A text along a path.
class TextDynamicObject : public IDynamicObject
{
public:
    TextDynamicObject(unsigned id, const std::vector<Point2d<int>>& path, const std::wstring& text, int text_style_a,
                      int text_style_b, unsigned short priority);
    ~TextDynamicObject() override;
    IDynamicObjectPrivate* private_part() override;

private:
    DynamicObjectPrivate* impl_;
};

// An object that is a given shape, drawn as it is (a null shape is kept and draws nothing).
boost::shared_ptr<IDynamicObject> create_dynamic_object(unsigned id, const GeometryPtr& geometry);

// An object for application code. Holds the object's alive token weakly: once the object is gone
// `is_valid` answers false, and the getters (which read the object) must not be called.
class DynamicObjectProxy : public IObjectProxy
{
public:
    using LayerGetter = boost::function<boost::shared_ptr<ILayerProxy>()>;
    using GeometryGetter = boost::function<GeometryPtr()>;
    // With `keep_geometry` the shape is read once, now.
    DynamicObjectProxy(unsigned id, const LayerGetter& layer, const GeometryGetter& geometry, bool keep_geometry,
                       const boost::shared_ptr<int>& alive);
    bool is_valid() const override { return !alive_.expired(); }
    GeometryPtr geometry() override { return keepGeometry_ ? kept_ : geometryGetter_(); }
    unsigned id() const override { return id_; }
    boost::shared_ptr<ILayerProxy> layer() const override { return layerGetter_(); }

private:
    GeometryGetter geometryGetter_;
    bool keepGeometry_;
    GeometryPtr kept_;
    boost::weak_ptr<int> alive_;
    unsigned id_;
    LayerGetter layerGetter_;
};

// A proxy of the object, reading it through its private part.
boost::shared_ptr<IObjectProxy> make_dynamic_object_proxy(IDynamicObject& object, bool with_geometry);

// The polygon of a circle with n vertices (n ≥ 4), counter-clockwise and strictly convex: the
// first vertex is (c.x + r, c.y), the others rounded half away from zero, vertices that would not
// turn left dropped.
GeometryPtr make_circle_polygon(const Point2d<int>& centre, int radius, unsigned vertices);
// The vertices a circle of that radius on the screen needs: 4 up to half a pixel, then the power
// of two that keeps chords within half a pixel, at most 256.
unsigned circle_vertex_count(float radius_pixels);
// 0 point, 10 point with priority, 11 point with text, 1 polyline, 3 polygon, 9 mixed or other;
// a compound counts as the kind of its parts when they share one.
int geometry_class(const IGeometry& geometry);

} // namespace Carto
