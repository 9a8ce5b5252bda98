#include "carto/view/GeometryFromConstruction.h"

#include "carto/geometry/ComplexGeometry.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/PlanBindingSceneConstruction.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace tme::tmrender;

// Vertices of (x, y) pairs in engine units, stride 8.
SVertexStream* stream_of(const std::vector<float>& xy)
{
    auto* stream = new SVertexStream;
    std::vector<std::uint8_t> bytes(xy.size() * sizeof(float));
    std::memcpy(bytes.data(), xy.data(), bytes.size());
    stream->assign(bytes.data(), std::uint32_t(xy.size() / 2), 0, true);
    return stream;
}

std::unique_ptr<SPrimitive> primitive(std::uint32_t mode, std::uint32_t first, std::uint32_t count, bool indexed = false)
{
    std::unique_ptr<SPrimitive> p(new SPrimitive);
    p->kind = indexed ? 2 : 0;
    p->mode = mode;
    p->first = first;
    p->count = count;
    return p;
}

boost::shared_ptr<PrimitiveSetConstructionData> areas_and_lines(std::uint32_t geometryType)
{
    auto data = boost::make_shared<PrimitiveSetConstructionData>();
    data->geometryType = geometryType;
    // A square fan at vertices 0-3, a line at 4-5.
    data->setVertexStream(stream_of({0, 0, 1, 0, 1, 1, 0, 1, 2, 2, 3, 3}));
    std::unique_ptr<PrimitiveSetConstructionData::DataItem> item(new PrimitiveSetConstructionData::DataItem);
    item->height = 2.0f;
    item->level = 3;
    item->primitives.push_back(primitive(3, 4, 2));
    data->items.push_back(std::move(item));
    return data;
}

TEST(GeometryFromConstruction, LinesUnlessTheConstructionHasAreas)
{
    auto data = areas_and_lines(2);
    const auto line = Carto::geometry_from_construction(*data);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->type(), Carto::GeometryType::Polyline);
    const auto& polyline = static_cast<const Carto::PolylineGeometry&>(*line);
    EXPECT_EQ(polyline.points, (std::vector<Carto::Point2d<int>>{{2 * 65536, 2 * 65536}, {3 * 65536, 3 * 65536}}));
    EXPECT_TRUE(polyline.level == boost::optional<unsigned char>(3)); // codes 2 and 4 carry levels
    EXPECT_FALSE(polyline.height);

    // With a fan the line is dropped; code 5 carries heights.
    data = areas_and_lines(5);
    data->items[0]->primitives.push_back(primitive(6, 0, 4));
    const auto area = Carto::geometry_from_construction(*data);
    ASSERT_TRUE(area);
    ASSERT_EQ(area->type(), Carto::GeometryType::Polygon);
    const auto& polygon = static_cast<const Carto::PolygonGeometry&>(*area);
    EXPECT_EQ(polygon.points.size(), 4u);
    EXPECT_TRUE(polygon.height == boost::optional<int>(2 * 65536));
    EXPECT_FALSE(polygon.level);
}

TEST(GeometryFromConstruction, RangesPastTheStreamAndIndexedStripsGiveNothing)
{
    auto data = areas_and_lines(1);
    data->items[0]->primitives.clear();
    data->items[0]->primitives.push_back(primitive(3, 5, 2));        // one vertex past the end
    data->items[0]->primitives.push_back(primitive(3, 0, 0xFFFFFFFF)); // a count that wraps
    data->items[0]->primitives.push_back(primitive(3, 0, 2, true));  // indexed strips are skipped
    data->items[0]->primitives.push_back(primitive(4, 0, 3));        // other modes too
    EXPECT_FALSE(Carto::geometry_from_construction(*data));
    // An indexed fan reads from vertex 0.
    data->items[0]->primitives.push_back(primitive(6, 2, 3, true));
    const auto fan = Carto::geometry_from_construction(*data);
    ASSERT_TRUE(fan);
    EXPECT_EQ(static_cast<const Carto::PolygonGeometry&>(*fan).points.front(), (Carto::Point2d<int>{0, 0}));
}

TEST(GeometryFromConstruction, IconsTextsAndWrappedConstructions)
{
    auto icons = boost::make_shared<PoiWithTextConstructionData>(1);
    icons->items[0].x = 1.0f;
    icons->items[0].caption = L"Café";
    icons->items[0].icon1 = 12;
    icons->items[0].icon2 = 3;
    icons->items[0].captionPriority = 40;
    const PlanBindingSceneConstruction wrapped(PlanID(), icons);
    const auto poi = Carto::geometry_from_construction(wrapped);
    ASSERT_TRUE(poi);
    const auto& p = static_cast<const Carto::PointWithTextGeometry&>(*poi);
    EXPECT_EQ(p.type(), Carto::GeometryType::PointWithText);
    EXPECT_EQ(p.point3d, (Carto::Point3d<int>{65536, 0, 0}));
    EXPECT_EQ(p.raster_key, 12);
    EXPECT_EQ(p.icon_param, 3);
    EXPECT_EQ(p.text_priority, 40);
    EXPECT_EQ(p.text, L"Café");

    // A text along a path is a cleaned polyline; a text without a path gives nothing.
    TextConstructionData texts;
    texts.items.emplace_back(new TextConstructionData::DataItem);
    texts.items.emplace_back(new TextConstructionData::DataItem);
    StreamRef<SVectorStream> path(new SVectorStream);
    float points[] = {0, 0, 1, 0, 2, 0};
    path->assign(points, 3, 3, true);
    texts.items[0]->path = path;
    const auto street = Carto::geometry_from_construction(texts);
    ASSERT_TRUE(street);
    EXPECT_EQ(static_cast<const Carto::PolylineGeometry&>(*street).points.size(), 2u);

    EXPECT_FALSE(Carto::geometry_from_construction(RasterConstructionData()));
}

} // namespace
