#include "carto/geometry/FixedPoint.h"
#include "carto/geometry/GeometryNodes.h"

#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/data/SharedStream.h"
#include "engine/data/SharedStreamBuilders.h"
#include "engine/labels/CDirectionalObjectSceneNode.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CRasterSceneNode.h"
#include "engine/scene/CVertexSceneNode.h"

#include <boost/intrusive_ptr.hpp>

#include <cstring>
#include <unordered_map>
#include <vector>

namespace Carto {

namespace {

using tme::tmrender::SceneNodePtr;
using IdentifyType = tme::tmrender::IIdentifyProcessor::IdentifyiedObjectType;

constexpr IdentifyType kIconIdentify = IdentifyType(0);
constexpr IdentifyType kPrimitiveIdentify = IdentifyType(1);
constexpr IdentifyType kConstructionIdentify = IdentifyType(2);
// Outline runs index the shared stream with 16 bits; a larger stream draws them from the
// polygons' own vertices instead.
constexpr std::size_t kMaxIndexedVertices = 65536;

tmmath::vector2r engine_xy(const Point2d<int>& p)
{
    return {tmmath::from_fixedpoint(p.x), tmmath::from_fixedpoint(p.y)};
}

tmmath::vector3r engine_xyz(const Point3d<int>& p)
{
    return {tmmath::from_fixedpoint(p.x), tmmath::from_fixedpoint(p.y), tmmath::from_fixedpoint(p.z)};
}

const std::vector<Point2d<int>>* line_points(const IGeometry& part)
{
    if (part.type() == GeometryType::Polyline)
        return &static_cast<const PolylineGeometry&>(part).points;
    if (part.type() == GeometryType::Polygon)
        return &static_cast<const PolygonGeometry&>(part).points;
    return nullptr;
}

// Marks every graphics node of the subtree identifiable.
void identify_subtree(tme::tmrender::ISceneNode* node, const ComplexIdInternal& id, IdentifyType type)
{
    tme::tmrender::set_identifier(node, id.object, id.owner, type);
    for (tme::tmrender::ISceneNode* child = node->getFirstChild(); child; child = child->getNextSibling())
        identify_subtree(child, id, type);
}

// The shared vertex stream of one geometry while its parts are written into it.
class SharedVertices
{
public:
    SharedVertices(std::size_t lineVertices, std::size_t polygons)
        : indexed_(lineVertices <= kMaxIndexedVertices), stream_(new tme::tmrender::SVertexStream)
    {
        // Without indices each polygon repeats its first vertex after its ring, so that every run of
        // its boundary is a range of consecutive vertices.
        const std::size_t count = indexed_ ? lineVertices : lineVertices + polygons;
        stream_->allocate(std::uint32_t(count), 0);
    }

    bool indexed() const { return indexed_; }
    tme::tmrender::SVertexStream* stream() const { return stream_.get(); }
    std::uint32_t written() const { return written_; }

    void write(const Point2d<int>& p)
    {
        const tmmath::vector2r v = engine_xy(p);
        const float xy[2] = {v.x, v.y};
        std::memcpy(stream_->data + std::size_t(written_) * 8, xy, 8);
        if (indexed_)
            first_.emplace(key(v), written_);
        ++written_;
    }

    // The first vertex written with the point's engine coordinates; every outline point was.
    std::uint16_t index_of(const Point2d<int>& p) const
    {
        const auto found = first_.find(key(engine_xy(p)));
        return found == first_.end() ? 0 : std::uint16_t(found->second);
    }

private:
    static std::uint64_t key(const tmmath::vector2r& v)
    {
        std::uint32_t x, y;
        std::memcpy(&x, &v.x, 4);
        std::memcpy(&y, &v.y, 4);
        return (std::uint64_t(x) << 32) | y;
    }

    bool indexed_;
    tme::tmrender::StreamRef<tme::tmrender::SVertexStream> stream_;
    std::uint32_t written_ = 0;
    std::unordered_map<std::uint64_t, std::uint32_t> first_; // engine x, y → first vertex
};

boost::intrusive_ptr<tme::tmrender::CPrimitiveSetSceneNode> primitive_set_for(const boost::optional<int>& height,
                                                                               const boost::optional<unsigned char>& level)
{
    using namespace tme::tmrender;
    if (height) {
        boost::intrusive_ptr<CPrimitiveSetWithHeightSceneNode> node(new CPrimitiveSetWithHeightSceneNode);
        node->height = tmmath::from_fixedpoint(*height);
        return node;
    }
    if (level) {
        boost::intrusive_ptr<CPrimitiveSetWithLevelSceneNode> node(new CPrimitiveSetWithLevelSceneNode);
        node->level = *level;
        return node;
    }
    return boost::intrusive_ptr<CPrimitiveSetSceneNode>(new CPrimitiveSetSceneNode);
}

void add_point_part(tme::tmrender::ISceneNode& parent, const PointGeometry& point, const ComplexIdInternal& id)
{
    using namespace tme::tmrender;
    if (point.type() == GeometryType::Point) {
        boost::intrusive_ptr<CRasterSceneNode> icon(new CRasterSceneNode);
        icon->setRaster(engine_xy(point.point2d), 0);
        icon->setIdentifier(id.object, id.owner, kIconIdentify);
        parent.addChild(icon.get());
        return;
    }
    const tmmath::vector3r at = engine_xyz(point.point3d);
    const float position[3] = {at.x, at.y, at.z};
    if (point.type() == GeometryType::PointWithPriority) {
        const auto& source = static_cast<const PointWithPriorityGeometry&>(point);
        boost::intrusive_ptr<CLabelableRasterSceneNode> icon(new CLabelableRasterSceneNode(std::uint16_t(source.priority)));
        icon->setRaster(position, 0);
        icon->setIdentifier(id.object, id.owner, kIconIdentify);
        icon->setLabelingId(std::uint32_t(source.raster_key), id.owner);
        parent.addChild(icon.get());
        return;
    }
    const auto& source = static_cast<const PointWithTextGeometry&>(point);
    boost::intrusive_ptr<CLabelableRasterSceneNode> icon(
        new CLabelableRasterSceneNode(std::uint16_t(source.priority), std::uint16_t(source.icon_param)));
    icon->setRaster(position, 0);
    icon->setIdentifier(id.object, id.owner, kIconIdentify);
    icon->setLabelingId(std::uint32_t(source.raster_key), id.owner);
    parent.addChild(icon.get());
    const auto caption = tme::tmrender::buildLabelNode({at}, source.text, 1, 1, source.text_priority);
    caption->setIdentifier(id.object, id.owner);
    caption->setSharedData(icon.get());
    parent.addChild(caption.get());
}

// A line or area part: its vertices written into the shared stream and one primitive set that
// draws them. Returns that set and the part's first vertex.
boost::intrusive_ptr<tme::tmrender::CPrimitiveSetSceneNode>
add_line_part(tme::tmrender::CVertexSceneNode& root, const IGeometry& part, const ComplexIdInternal& id,
              SharedVertices& vertices)
{
    const bool polygon = part.type() == GeometryType::Polygon;
    const auto& points = *line_points(part);
    const boost::intrusive_ptr<tme::tmrender::CPrimitiveSetSceneNode> node =
        polygon ? primitive_set_for(static_cast<const PolygonGeometry&>(part).height,
                                    static_cast<const PolygonGeometry&>(part).level)
                : primitive_set_for(static_cast<const PolylineGeometry&>(part).height,
                                    static_cast<const PolylineGeometry&>(part).level);
    const std::uint32_t first = vertices.written();
    for (const auto& p : points)
        vertices.write(p);
    if (polygon && !vertices.indexed() && !points.empty())
        vertices.write(points.front());
    node->setIdentifier(id.object, id.owner, kPrimitiveIdentify);
    root.addChild(node.get());
    node->setPrimitives(vertices.stream(), &root);
    node->addPrimitive(polygon ? tme::tmrender::TriangleFan : tme::tmrender::LineStrip, first,
                       std::uint32_t(points.size()), 0);
    return node;
}

// The polygon's boundary edges that are in `outline`, as line strips of its own node; runs are
// not joined across the ring's start.
void add_polygon_boundary(tme::tmrender::CPrimitiveSetSceneNode& node, const PolygonGeometry& polygon,
                          std::uint32_t first, const SegmentSet& outline, const SharedVertices& vertices)
{
    const auto& ring = polygon.points;
    const std::size_t n = ring.size();
    std::size_t runStart = 0, runEnd = 0; // ring positions; position n is the first point again
    bool inRun = false;
    const auto finish = [&]() {
        if (!inRun)
            return;
        inRun = false;
        const std::uint32_t count = std::uint32_t(runEnd - runStart + 1);
        if (!vertices.indexed()) {
            node.addPrimitive(tme::tmrender::LineStrip, first + std::uint32_t(runStart), count, 0);
            return;
        }
        std::vector<std::uint16_t> indices;
        indices.reserve(count);
        for (std::size_t i = runStart; i <= runEnd; ++i)
            indices.push_back(vertices.index_of(ring[i % n]));
        node.addIndexedPrimitive(tme::tmrender::LineStrip, indices.data(), count, 0, true);
    };
    for (std::size_t i = 0; n >= 2 && i < n; ++i) {
        if (!outline.count(normalised_segment(ring[i], ring[(i + 1) % n]))) {
            finish();
            continue;
        }
        if (!inRun)
            runStart = i;
        inRun = true;
        runEnd = i + 1;
    }
    finish();
}

} // namespace

tme::tmrender::SceneNodePtr build_geometry_node(const IGeometry& geometry, const ComplexIdInternal& id)
{
    std::size_t lineVertices = 0, polygons = 0;
    geometry.visit([&](const IGeometry& part) {
        if (const auto* points = line_points(part))
            lineVertices += points->size();
        polygons += part.type() == GeometryType::Polygon ? 1 : 0;
    });
    if (lineVertices == 0) {
        SceneNodePtr root(new tme::tmrender::LocalBoundRectSceneNode);
        geometry.visit([&](const IGeometry& part) {
            if (int(part.type()) <= int(GeometryType::PointWithText))
                add_point_part(*root, static_cast<const PointGeometry&>(part), id);
        });
        return root;
    }
    SharedVertices vertices(lineVertices, polygons);
    boost::intrusive_ptr<tme::tmrender::CVertexSceneNode> root(new tme::tmrender::CVertexSceneNode);
    const SegmentSet outline = polygons ? outline_segment_set(geometry) : SegmentSet();
    geometry.visit([&](const IGeometry& part) {
        if (!line_points(part)) {
            add_point_part(*root, static_cast<const PointGeometry&>(part), id);
            return;
        }
        const std::uint32_t first = vertices.written();
        const auto node = add_line_part(*root, part, id, vertices);
        if (part.type() == GeometryType::Polygon)
            add_polygon_boundary(*node, static_cast<const PolygonGeometry&>(part), first, outline, vertices);
    });
    root->setVertexStream(vertices.stream(), 0);
    return root;
}

tme::tmrender::SceneNodePtr build_directional_node(const IGeometry& geometry, const ComplexIdInternal& id,
                                                   const boost::optional<float>& direction)
{
    const Point3d<int> at = int(geometry.type()) <= int(GeometryType::PointWithText)
                                ? static_cast<const PointGeometry&>(geometry).point3d
                                : geometry.center();
    const SceneNodePtr node = tme::tmrender::buildDirectionalObjectNode(true, false, engine_xy({at.x, at.y}), direction);
    identify_subtree(node.get(), id, kConstructionIdentify);
    return node;
}

tme::tmrender::SceneNodePtr build_text_node(const IGeometry& geometry, const ComplexIdInternal& id,
                                            const std::wstring& text, std::uint16_t priority, int style_a, int style_b)
{
    std::vector<tmmath::vector3r> points;
    if (geometry.type() == GeometryType::Point) {
        points.push_back(engine_xyz(static_cast<const PointGeometry&>(geometry).point3d));
    } else if (geometry.type() == GeometryType::Polyline) {
        for (const auto& p : static_cast<const PolylineGeometry&>(geometry).points) {
            const tmmath::vector2r xy = engine_xy(p);
            points.push_back({xy.x, xy.y, 0.0f});
        }
    }
    const auto label = tme::tmrender::buildLabelNode(points, text, text_style_a(style_a), text_style_b(style_b), priority);
    label->setIdentifier(id.object, id.owner);
    return label;
}

tme::tmrender::SceneNodePtr build_multipoint_node(const IGeometry& geometry, const ComplexIdInternal& id)
{
    std::vector<tmmath::vector2r> points;
    if (geometry.type() == GeometryType::Point) {
        points.push_back(engine_xy(static_cast<const PointGeometry&>(geometry).point2d));
    } else if (geometry.type() == GeometryType::Complex) {
        geometry.visit([&points](const IGeometry& part) {
            if (int(part.type()) <= int(GeometryType::PointWithText))
                points.push_back(engine_xy(static_cast<const PointGeometry&>(part).point2d));
        });
    }
    const SceneNodePtr node = tme::tmrender::buildPointSetNode(points);
    identify_subtree(node.get(), id, kConstructionIdentify);
    return node;
}

} // namespace Carto
