#include "carto/layers/DynamicObjects.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/GeometryFactories.h"

#include "tests/carto/support/ViewDoubles.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

TEST(CircleVertexCount, HalfAPixelChordsInPowersOfTwo)
{
    const struct
    {
        float pixels;
        unsigned vertices;
    } cases[] = {
        {0.0f, 4},   {0.5f, 4},    {0.51f, 8},  {1.0f, 8},    {10.0f, 32},  {100.0f, 64},
        {400.0f, 128}, {1000.0f, 256}, {1e9f, 256}, {-3.0f, 4},
        {std::numeric_limits<float>::infinity(), 256}, {std::numeric_limits<float>::quiet_NaN(), 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Carto::circle_vertex_count(c.pixels), c.vertices) << c.pixels;
}

const std::vector<Carto::Point2d<int>>& ring(const Carto::GeometryPtr& g)
{
    return static_cast<const Carto::PolygonGeometry&>(*g).points;
}

TEST(CirclePolygon, StrictlyConvexCounterClockwiseFromTheEastPoint)
{
    for (unsigned n : {4u, 8u, 64u, 256u})
        for (int radius : {1, 3, 1000, 1 << 20}) {
            const Carto::GeometryPtr g = Carto::make_circle_polygon({-7, 11}, radius, n);
            ASSERT_TRUE(g);
            const auto& points = ring(g);
            EXPECT_LE(points.size(), n);
            // Small circles may lose vertices, the east one included, to keep the turns strict.
            if (radius == 1 << 20) {
                EXPECT_EQ(points.size(), n) << radius;
                EXPECT_EQ(points.front(), (Carto::Point2d<int>{-7 + radius, 11}));
            }
            for (std::size_t i = 0; i < points.size(); ++i) {
                const auto& a = points[i];
                const auto& b = points[(i + 1) % points.size()];
                const auto& c = points[(i + 2) % points.size()];
                const std::int64_t cross = (std::int64_t(b.x) - a.x) * (std::int64_t(c.y) - a.y) -
                                           (std::int64_t(b.y) - a.y) * (std::int64_t(c.x) - a.x);
                EXPECT_GT(cross, 0) << "n " << n << " r " << radius << " at " << i;
            }
        }
    // Radius 0: every candidate coincides with the centre.
    EXPECT_EQ(ring(Carto::make_circle_polygon({5, 5}, 0, 16)).size(), 2u);
    // At the edge of the coordinate range the east point saturates instead of overflowing.
    EXPECT_EQ(ring(Carto::make_circle_polygon({std::numeric_limits<int>::max() - 1, 0}, 10, 4)).front().x,
              std::numeric_limits<int>::max());
}

TEST(GeometryClass, KindsAndCompounds)
{
    const auto point = Carto::create_point_geometry({1, 2, 0});
    const auto line = Carto::create_polyline_geometry({{0, 0}, {5, 5}});
    const auto square = Carto::create_rect_polygon_geometry({0, 0, 5, 5});
    EXPECT_EQ(Carto::geometry_class(*point), 0);
    EXPECT_EQ(Carto::geometry_class(*line), 1);
    EXPECT_EQ(Carto::geometry_class(*square), 3);
    EXPECT_EQ(Carto::geometry_class(*Carto::create_point_with_priority_geometry({1, 2, 0}, 3, 0)), 10);
    EXPECT_EQ(Carto::geometry_class(*Carto::create_complex_geometry({point, point})), 0);
    EXPECT_EQ(Carto::geometry_class(*Carto::create_complex_geometry({line, line})), 1);
    EXPECT_EQ(Carto::geometry_class(*Carto::create_complex_geometry({point, line})), 9);
}

// Installs recording builders for the test's life.
struct RecordingBuilders
{
    std::vector<std::size_t> circleVertices;
    std::vector<const Carto::IGeometry*> shapes;
    std::vector<std::pair<unsigned, unsigned>> ids;
    std::vector<std::wstring> texts;
    RecordingBuilders()
    {
        Carto::DynamicNodeBuilders b;
        b.geometry = [this](const Carto::GeometryPtr& g, const Carto::ComplexIdInternal& id) {
            if (g && g->type() == Carto::GeometryType::Polygon)
                circleVertices.push_back(ring(g).size());
            shapes.push_back(g.get());
            ids.emplace_back(id.owner, id.object);
            return tme::tmrender::SceneNodePtr(new tme::tmrender::ISceneNode);
        };
        b.text = [this](const Carto::GeometryPtr&, const Carto::ComplexIdInternal&, const std::wstring& text,
                        std::uint16_t, std::int32_t, std::int32_t) {
            texts.push_back(text);
            return tme::tmrender::SceneNodePtr(new tme::tmrender::ISceneNode);
        };
        Carto::set_dynamic_node_builders(b);
    }
    ~RecordingBuilders() { Carto::set_dynamic_node_builders(Carto::scene_node_builders()); }
};

TEST(DynamicObjects, CirclesFollowTheirSizeOnTheScreenAndReuseTheirPolygons)
{
    RecordingBuilders builders;
    CartoTest::ViewRig rig;
    rig.navigator.set_position(CartoTest::position(0, 0, 5000.0f), false);
    ASSERT_EQ(rig.navigator.position().scale, 5000.0f);
    // 100 map units are 1 m; at scale 5000 and 96 dpi 1 m is 0.756 px (8 vertices), 100 m 75.6 px (64).
    const auto small = boost::make_shared<Carto::CircleDynamicObject>(3, Carto::Point2d<int>{0, 0}, 100);
    const auto large = boost::make_shared<Carto::CircleDynamicObject>(4, Carto::Point2d<int>{0, 0}, 10000);
    const auto smallRecipe = small->private_part()->create_view();
    const auto largeRecipe = large->private_part()->create_view();
    EXPECT_EQ(smallRecipe->rebuild_mask(), 3u);
    EXPECT_EQ(smallRecipe->geometry_class(), 3);
    EXPECT_TRUE(smallRecipe->build_scene_node(rig.viewport, 1001));
    largeRecipe->build_scene_node(rig.viewport, 1001);
    largeRecipe->build_scene_node(rig.viewport, 1001);
    ASSERT_EQ(builders.circleVertices.size(), 3u);
    EXPECT_EQ(builders.circleVertices, (std::vector<std::size_t>{8, 64, 64}));
    EXPECT_EQ(builders.shapes[1], builders.shapes[2]); // the cached polygon again
    EXPECT_EQ(builders.ids[0], (std::pair<unsigned, unsigned>{1001, 3}));
    // The object's own shape stays the 256-gon (what is left of it at that radius).
    EXPECT_EQ(ring(small->private_part()->geometry()), ring(Carto::make_circle_polygon({0, 0}, 100, 256)));
    EXPECT_EQ(ring(large->private_part()->geometry()).size(), 256u);
}

TEST(DynamicObjects, KindsKeepTheirShapesAndTheirBuilders)
{
    RecordingBuilders builders;
    CartoTest::ViewRig rig;
    const auto text = boost::make_shared<Carto::TextDynamicObject>(
        1, std::vector<Carto::Point2d<int>>{{0, 0}, {10, 0}}, L"Main Street", 1, 2, 7);
    text->private_part()->create_view()->build_scene_node(rig.viewport, 5);
    EXPECT_EQ(builders.texts, (std::vector<std::wstring>{L"Main Street"}));
    EXPECT_EQ(text->private_part()->create_view()->rebuild_mask(), 0u);

    const auto many = boost::make_shared<Carto::Multipoint>(2, std::vector<Carto::Point2d<int>>{{1, 1}, {2, 2}});
    EXPECT_EQ(many->private_part()->geometry()->type(), Carto::GeometryType::Complex);
    EXPECT_EQ(many->private_part()->create_view()->geometry_class(), 0);
    // No multipoint builder installed: nothing is built.
    EXPECT_FALSE(many->private_part()->create_view()->build_scene_node(rig.viewport, 5));
    const auto none = boost::make_shared<Carto::Multipoint>(3, std::vector<Carto::Point2d<int>>{});
    EXPECT_EQ(none->private_part()->create_view()->geometry_class(), 9);

    const auto arrow = boost::make_shared<Carto::EntranceArrowDynamicObject>(
        4, std::vector<Carto::Point2d<int>>{{0, 0}, {5, 0}, {10, 0}});
    EXPECT_EQ(arrow->private_part()->geometry()->type(), Carto::GeometryType::Polyline);
    const auto marker = boost::make_shared<Carto::DirectionalDynamicObject>(5, Carto::Point2d<int>{3, 4}, 1.5f);
    EXPECT_EQ(marker->private_part()->geometry()->center(), (Carto::Point3d<int>{3, 4, 0}));
    const auto shape = Carto::create_dynamic_object(6, Carto::GeometryPtr());
    EXPECT_FALSE(shape->private_part()->geometry());
    EXPECT_EQ(shape->private_part()->create_view()->geometry_class(), 9);
}

// Without builders of its own the layer draws with the scene's: every kind becomes a node tree whose
// drawn nodes carry the pair {sublayer, object id}; a shape the factories refused draws nothing.
TEST(DynamicObjects, SceneBuildersDrawEveryKindWithItsIdentity)
{
    CartoTest::ViewRig rig;
    rig.navigator.set_position(CartoTest::position(0, 0, 5000.0f), false);
    const std::vector<Carto::Point2d<int>> path{{0, 0}, {65536, 0}, {65536, 65536}};
    const boost::shared_ptr<Carto::IDynamicObject> objects[] = {
        boost::make_shared<Carto::CircleDynamicObject>(1, Carto::Point2d<int>{0, 0}, 10000),
        boost::make_shared<Carto::DirectionalDynamicObject>(2, Carto::Point2d<int>{3, 4}, boost::none),
        boost::make_shared<Carto::EntranceArrowDynamicObject>(3, path),
        boost::make_shared<Carto::Multipoint>(4, path),
        boost::make_shared<Carto::TextDynamicObject>(5, path, L"Main Street", 1, 2, 7),
        Carto::create_dynamic_object(6, Carto::create_polyline_geometry(path)),
    };
    for (const auto& object : objects) {
        const auto node = object->private_part()->create_view()->build_scene_node(rig.viewport, 9);
        ASSERT_TRUE(node) << object->id();
        std::vector<std::pair<unsigned, unsigned>> identities;
        std::function<void(const tme::tmrender::ISceneNode&)> walk = [&](const tme::tmrender::ISceneNode& n) {
            if (n.isIdentifiable())
                identities.emplace_back(n.getObjectSubId(), n.getObjectId());
            for (const auto* c = n.getFirstChild(); c; c = c->getNextSibling())
                walk(*c);
        };
        walk(*node);
        ASSERT_FALSE(identities.empty()) << object->id();
        for (const auto& identity : identities)
            EXPECT_EQ(identity, (std::pair<unsigned, unsigned>{9, object->id()}));
    }
    const auto refused = Carto::create_dynamic_object(7, Carto::GeometryPtr());
    EXPECT_FALSE(refused->private_part()->create_view()->build_scene_node(rig.viewport, 9));
}

TEST(DynamicObjectProxy, KnowsWhenItsObjectIsGone)
{
    auto object = Carto::create_dynamic_object(6, Carto::create_point_geometry({1, 2, 0}));
    const auto proxy = Carto::make_dynamic_object_proxy(*object, true);
    const auto lazy = Carto::make_dynamic_object_proxy(*object, false);
    EXPECT_TRUE(proxy->is_valid());
    EXPECT_EQ(proxy->id(), 6u);
    EXPECT_FALSE(proxy->layer());
    EXPECT_EQ(lazy->geometry(), object->private_part()->geometry());
    object.reset();
    EXPECT_FALSE(proxy->is_valid());
    EXPECT_FALSE(lazy->is_valid());
    EXPECT_TRUE(proxy->geometry()); // kept when it was made
}

} // namespace
