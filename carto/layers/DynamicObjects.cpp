#include "carto/layers/DynamicObjects.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/GeometryFactories.h"
#include "carto/geometry/Rounding.h"
#include "carto/view/IViewport.h"
#include "carto/view/MapCoordinates.h"
#include "carto/view/Navigator.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>
#include <mutex>

namespace Carto {

namespace {

std::mutex g_builders_mutex; // guards installed_builders()

DynamicNodeBuilders& installed_builders()
{
    static DynamicNodeBuilders builders = scene_node_builders(); // guarded by g_builders_mutex
    return builders;
}

std::int32_t near_int(float v)
{
    return truncate_to_int(v > 0.0f ? v + 0.5f : v - 0.5f);
}

// Strict left turn of a → b → q, with 64-bit products.
bool turns_left(const Point2d<int>& a, const Point2d<int>& b, const Point2d<int>& q)
{
    const std::int64_t cross = (std::int64_t(b.x) - a.x) * (std::int64_t(q.y) - a.y) -
                               (std::int64_t(b.y) - a.y) * (std::int64_t(q.x) - a.x);
    return cross > 0;
}

ComplexIdInternal identify(unsigned sublayer, unsigned id)
{
    return ComplexIdInternal{sublayer, id};
}

class CircleImpl : public DynamicObjectPrivate
{
public:
    CircleImpl(unsigned id, const Point2d<int>& centre, int radius)
        : DynamicObjectPrivate(id, make_circle_polygon(centre, radius, 256), 3), centre_(centre), radius_(radius)
    {
        segments_.emplace(256u, geometry());
    }
    tme::tmrender::SceneNodePtr build_scene_node(IViewport& viewport, unsigned sublayer) const override
    {
        const float metres = MapCoordinates().to_meters(radius_);
        const float scale = viewport.navigator().position().scale;
        const unsigned n = circle_vertex_count((metres / scale) * (viewport.dpi() / 0.0254f));
        auto cached = segments_.find(n);
        if (cached == segments_.end())
            cached = segments_.emplace(n, make_circle_polygon(centre_, radius_, n)).first;
        const auto builders = dynamic_node_builders();
        return builders.geometry ? builders.geometry(cached->second, identify(sublayer, id()))
                                 : tme::tmrender::SceneNodePtr();
    }

private:
    Point2d<int> centre_;
    int radius_;
    mutable std::unordered_map<unsigned, GeometryPtr> segments_;
};

class DirectionalImpl : public DynamicObjectPrivate
{
public:
    DirectionalImpl(unsigned id, const Point2d<int>& position, const boost::optional<float>& direction)
        : DynamicObjectPrivate(id, create_point_geometry({position.x, position.y, 0}), 0), direction_(direction)
    {
    }
    tme::tmrender::SceneNodePtr build_scene_node(IViewport&, unsigned sublayer) const override
    {
        const auto builders = dynamic_node_builders();
        return builders.directional ? builders.directional(geometry(), identify(sublayer, id()), direction_)
                                    : tme::tmrender::SceneNodePtr();
    }

private:
    boost::optional<float> direction_;
};

GeometryPtr multipoint_geometry(const std::vector<Point2d<int>>& points)
{
    GeometryList parts;
    parts.reserve(points.size());
    for (const auto& p : points)
        parts.push_back(create_point_geometry({p.x, p.y, 0}));
    return create_complex_geometry(parts);
}

class MultipointImpl : public DynamicObjectPrivate
{
public:
    MultipointImpl(unsigned id, const std::vector<Point2d<int>>& points)
        : DynamicObjectPrivate(id, multipoint_geometry(points), 0)
    {
    }
    tme::tmrender::SceneNodePtr build_scene_node(IViewport&, unsigned sublayer) const override
    {
        const auto builders = dynamic_node_builders();
        return builders.multipoint ? builders.multipoint(geometry(), identify(sublayer, id()))
                                   : tme::tmrender::SceneNodePtr();
    }
};

class TextObjectImpl : public DynamicObjectPrivate
{
public:
    TextObjectImpl(unsigned id, const std::vector<Point2d<int>>& path, const std::wstring& text, int a, int b,
                   unsigned short priority)
        : DynamicObjectPrivate(id, create_polyline_geometry(path), 0), text_(text), styleA_(a), styleB_(b),
          priority_(priority)
    {
    }
    tme::tmrender::SceneNodePtr build_scene_node(IViewport&, unsigned sublayer) const override
    {
        const auto builders = dynamic_node_builders();
        return builders.text ? builders.text(geometry(), identify(sublayer, id()), text_, priority_, styleA_, styleB_)
                             : tme::tmrender::SceneNodePtr();
    }

private:
    std::wstring text_;
    std::int32_t styleA_;
    std::int32_t styleB_;
    std::uint16_t priority_;
};

class DynamicObjectWrapper : public IDynamicObject
{
public:
    DynamicObjectWrapper(unsigned id, const GeometryPtr& geometry) : IDynamicObject(id), impl_(id, geometry, 0) {}
    IDynamicObjectPrivate* private_part() override { return &impl_; }

private:
    DynamicObjectPrivate impl_;
};

int kind_class(GeometryType kind)
{
    switch (kind) {
    case GeometryType::Point:
        return 0;
    case GeometryType::PointWithPriority:
        return 10;
    case GeometryType::PointWithText:
        return 11;
    case GeometryType::Polyline:
        return 1;
    case GeometryType::Polygon:
        return 3;
    default:
        return 9;
    }
}

} // namespace

DynamicNodeBuilders scene_node_builders()
{
    using tme::tmrender::SceneNodePtr;
    DynamicNodeBuilders builders;
    builders.geometry = geometry_node_builder();
    builders.directional = [](const GeometryPtr& g, const ComplexIdInternal& id, const boost::optional<float>& direction) {
        return g ? build_directional_node(*g, id, direction) : SceneNodePtr();
    };
    builders.multipoint = [](const GeometryPtr& g, const ComplexIdInternal& id) {
        return g ? build_multipoint_node(*g, id) : SceneNodePtr();
    };
    builders.text = [](const GeometryPtr& g, const ComplexIdInternal& id, const std::wstring& text,
                       std::uint16_t priority, std::int32_t a, std::int32_t b) {
        return g ? build_text_node(*g, id, text, priority, a, b) : SceneNodePtr();
    };
    return builders;
}

DynamicNodeBuilders dynamic_node_builders()
{
    std::lock_guard<std::mutex> lock(g_builders_mutex);
    return installed_builders();
}

void set_dynamic_node_builders(const DynamicNodeBuilders& builders)
{
    std::lock_guard<std::mutex> lock(g_builders_mutex);
    installed_builders() = builders;
}

GeometryPtr make_circle_polygon(const Point2d<int>& centre, int radius, unsigned vertices)
{
    std::vector<Point2d<int>> points;
    points.reserve(vertices);
    // The first vertex exactly; beyond the 32-bit range it saturates.
    const std::int64_t firstX = std::int64_t(centre.x) + radius;
    points.push_back({firstX > std::numeric_limits<std::int32_t>::max()   ? std::numeric_limits<std::int32_t>::max()
                      : firstX < std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::min()
                                                                          : std::int32_t(firstX),
                      centre.y});
    const float step = 6.2831855f / static_cast<float>(vertices);
    const float cx = static_cast<float>(centre.x), cy = static_cast<float>(centre.y), r = static_cast<float>(radius);
    for (unsigned i = 1; i < vertices; ++i) {
        const float angle = static_cast<float>(i) * step;
        const Point2d<int> q{near_int(cx + r * std::cos(angle)), near_int(cy + r * std::sin(angle))};
        while (points.size() >= 2 && !turns_left(points[points.size() - 2], points.back(), q))
            points.pop_back();
        points.push_back(q);
    }
    if (points.size() >= 3) {
        if (!turns_left(points[points.size() - 2], points.back(), points.front()))
            points.pop_back();
        if (points.size() > 2 && !turns_left(points.back(), points[0], points[1]))
            points.erase(points.begin());
    }
    return create_polygon_geometry(points);
}

unsigned circle_vertex_count(float radius_pixels)
{
    if (!(radius_pixels > 0.5f)) // NaN too
        return 4;
    const float a = std::acos(1.0f - 0.5f / radius_pixels);
    const float e = std::ceil(std::log(6.2831855f / (2.0f * a)) / 0.6931472f);
    if (!(e < 7.0f)) // 256 from e = 7 on, and for an infinite radius
        return 256;
    if (e < 1.0f)
        return 4;
    return 2u << static_cast<unsigned>(e);
}

int geometry_class(const IGeometry& geometry)
{
    GeometryType kind = geometry.type();
    if (kind == GeometryType::Complex) {
        bool first = true;
        GeometryType reduced = GeometryType::Complex; // no parts: mixed
        geometry.visit([&first, &reduced](const IGeometry& part) {
            if (first)
                reduced = part.type();
            else if (part.type() != reduced)
                reduced = GeometryType::Complex;
            first = false;
        });
        kind = reduced;
    }
    return kind_class(kind);
}

IDynamicObjectPrivate::IDynamicObjectPrivate() : aliveToken_(boost::make_shared<int>()) {}

DynamicObjectPrivate::DynamicObjectPrivate(unsigned id, const GeometryPtr& geometry, unsigned rebuild_mask)
    : id_(id), geometry_(geometry), rebuildMask_(rebuild_mask)
{
}

boost::shared_ptr<IDynamicObjectView> DynamicObjectPrivate::create_view() const
{
    const DynamicObjectView::Builder builder = boost::bind(&DynamicObjectPrivate::build_scene_node, this,
                                                           boost::placeholders::_1, boost::placeholders::_2);
    return boost::make_shared<DynamicObjectView>(id_, rebuildMask_, builder,
                                                 geometry_ ? geometry_class(*geometry_) : kind_class(GeometryType::Complex));
}

tme::tmrender::SceneNodePtr DynamicObjectPrivate::build_scene_node(IViewport&, unsigned sublayer) const
{
    const auto builders = dynamic_node_builders();
    return builders.geometry ? builders.geometry(geometry_, identify(sublayer, id_)) : tme::tmrender::SceneNodePtr();
}

CircleDynamicObject::CircleDynamicObject(unsigned id, const Point2d<int>& centre, int radius)
    : IDynamicObject(id), impl_(new CircleImpl(id, centre, radius))
{
}
CircleDynamicObject::~CircleDynamicObject() { delete impl_; }
IDynamicObjectPrivate* CircleDynamicObject::private_part() { return impl_; }

DirectionalDynamicObject::DirectionalDynamicObject(unsigned id, const Point2d<int>& position,
                                                   const boost::optional<float>& direction)
    : IDynamicObject(id), impl_(new DirectionalImpl(id, position, direction))
{
}
DirectionalDynamicObject::~DirectionalDynamicObject() { delete impl_; }
IDynamicObjectPrivate* DirectionalDynamicObject::private_part() { return impl_; }

EntranceArrowDynamicObject::EntranceArrowDynamicObject(unsigned id, const std::vector<Point2d<int>>& points)
    : IDynamicObject(id), impl_(new DynamicObjectPrivate(id, create_polyline_geometry(points), 0))
{
}
EntranceArrowDynamicObject::~EntranceArrowDynamicObject() { delete impl_; }
IDynamicObjectPrivate* EntranceArrowDynamicObject::private_part() { return impl_; }

Multipoint::Multipoint(unsigned id, const std::vector<Point2d<int>>& points)
    : IDynamicObject(id), impl_(new MultipointImpl(id, points))
{
}
Multipoint::~Multipoint() { delete impl_; }
IDynamicObjectPrivate* Multipoint::private_part() { return impl_; }

TextDynamicObject::TextDynamicObject(unsigned id, const std::vector<Point2d<int>>& path, const std::wstring& text,
                                     int text_style_a, int text_style_b, unsigned short priority)
    : IDynamicObject(id), impl_(new TextObjectImpl(id, path, text, text_style_a, text_style_b, priority))
{
}
TextDynamicObject::~TextDynamicObject() { delete impl_; }
IDynamicObjectPrivate* TextDynamicObject::private_part() { return impl_; }

boost::shared_ptr<IDynamicObject> create_dynamic_object(unsigned id, const GeometryPtr& geometry)
{
    return boost::make_shared<DynamicObjectWrapper>(id, geometry);
}

DynamicObjectProxy::DynamicObjectProxy(unsigned id, const LayerGetter& layer, const GeometryGetter& geometry,
                                       bool keep_geometry, const boost::shared_ptr<int>& alive)
    : geometryGetter_(geometry), keepGeometry_(keep_geometry), alive_(alive), id_(id), layerGetter_(layer)
{
    if (keepGeometry_)
        kept_ = geometryGetter_();
}

boost::shared_ptr<IObjectProxy> make_dynamic_object_proxy(IDynamicObject& object, bool with_geometry)
{
    IDynamicObjectPrivate* part = object.private_part();
    return boost::make_shared<DynamicObjectProxy>(
        object.id(), boost::bind(&IDynamicObjectPrivate::layer, part),
        [part]() { return part->geometry(); }, with_geometry, part->alive_token());
}

} // namespace Carto
