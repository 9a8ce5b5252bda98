#include "carto/qt/CartoWidget.h"

#include "DemoCityMap.h"
#include "WidgetFrames.h"

#include "tests/engine/render/RenderTestSupport.h"

#include "carto/geometry/GeometryFactories.h"
#include "carto/input/Identification.h"
#include "carto/layers/DynamicObjects.h"
#include "carto/layers/LayerProxies.h"
#include "carto/layers/Selection.h"
#include "carto/layers/StyleDynamicLayer.h"
#include "carto/view/Carto.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>

namespace {

const QString kCase = QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/carto/qt/golden/app_layers/");

// The text between <tag> and </tag> in `xml`; empty when it has none.
std::string inner(const std::string& xml, const std::string& tag)
{
    const std::size_t open = xml.find("<" + tag + ">");
    const std::size_t close = xml.find("</" + tag + ">");
    if (open == std::string::npos || close == std::string::npos)
        return {};
    const std::size_t from = open + tag.size() + 2;
    return xml.substr(from, close - from);
}

// `xml` with `text` inserted just before </tag>.
std::string insert_before_end(std::string xml, const std::string& tag, const std::string& text)
{
    const std::size_t close = xml.find("</" + tag + ">");
    if (close != std::string::npos)
        xml.insert(close, text);
    return xml;
}

// The demo city's view settings with the case's drawing added and a selection look for the
// houses.
map_data_test::bytes case_view_settings(const map_data_test::bytes& city)
{
    QFile file(kCase + "drawing.xml");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string drawing = file.readAll().toStdString();
    std::string xml(city.begin(), city.end());
    xml = insert_before_end(xml, "drawing_versions", inner(drawing, "drawing_versions"));
    xml = insert_before_end(xml, "drawing_version_groups", inner(drawing, "drawing_version_groups"));
    const std::string houses = "<entry device_type=\"screen\" drawing_version=\"buildings.houses\" ";
    const std::size_t entry = xml.find(houses);
    EXPECT_NE(entry, std::string::npos);
    if (entry != std::string::npos)
        xml.insert(entry + houses.size(), "selection_drawing_version=\"selected_house\" ");
    return map_data_test::bytes(xml.begin(), xml.end());
}

// A circle, a line and a text in three style layers, and a selected house, over the middle of
// the demo city.
TEST(AppLayersPicture, CircleLineTextAndSelectedHouse)
{
    CartoTest::DemoCityMap city;
    map_data_test::MemoryFile view(case_view_settings(city.view->data_));
    Carto::CartoWidgetSetup setup = city.widget_setup();
    setup.view_settings = view.file;
    Carto::QCartoGraphicsWidget widget(setup);
    widget.resize(400, 300);
    Carto::Viewport& viewport = *widget.viewport();
    CartoTest::look_at_the_middle(viewport);
    const Carto::IScreenCoordinates& screen = viewport.screen_coordinates();
    const auto at = [&screen](int x, int y) { return screen.screen_to_map(Carto::Point2d<int>{x, y}); };

    Carto::ICarto& carto = *city.carto;
    const auto circles = boost::make_shared<Carto::StyleDynamicLayer>(L"circles", 0, L"app.circles", false);
    const auto lines = boost::make_shared<Carto::StyleDynamicLayer>(L"lines", 0, L"app.lines", false);
    const auto texts = boost::make_shared<Carto::StyleDynamicLayer>(L"texts", 0, L"app.texts", false);
    const Carto::Point2d<int> centre = at(110, 90), rim = at(160, 90);
    circles->add_object(boost::make_shared<Carto::CircleDynamicObject>(1, centre, rim.x - centre.x));
    lines->add_object(Carto::create_dynamic_object(1, Carto::create_polyline_geometry({at(20, 260), at(200, 230), at(380, 250)})));
    texts->add_object(boost::make_shared<Carto::TextDynamicObject>(
        1, std::vector<Carto::Point2d<int>>{at(60, 185), at(340, 185)}, L"Demo text", 0, 0, 100));
    for (const auto& layer : {circles, lines, texts})
        carto.dynamic_layer_manager()->add_layer(layer, 1.0f);

    // The house nearest to (300, 90) on the screen.
    const auto buildings = carto.layer_by_name(L"buildings");
    ASSERT_TRUE(buildings);
    std::uint32_t house = 0;
    std::int64_t best = -1;
    for (std::uint32_t id = 1; id <= buildings->object_count(); ++id) {
        const Carto::GeometryPtr shape = buildings->geometry({id});
        if (!shape)
            continue;
        const Carto::Point2d<int> p = screen.map_to_screen(shape->center());
        const std::int64_t d = std::int64_t(p.x - 300) * (p.x - 300) + std::int64_t(p.y - 90) * (p.y - 90);
        if (best < 0 || d < best) {
            best = d;
            house = id;
        }
    }
    ASSERT_NE(house, 0u);
    const auto selection = carto.create_selection(0xFFD2452Du);
    selection->add(buildings->object(house, true));

    const QImage image = CartoTest::loaded_frame_of(widget);
    EXPECT_EQ(rendertest::compareImageFile(image, kCase + "expected.png",
                                           QCoreApplication::applicationDirPath() + "/app_layers")
                  .toStdString(),
              "");

    // A tap inside the circle finds it, and a query over its area finds it and the houses under it.
    Carto::MobileIdentifyProcessor processor;
    viewport.identify(processor, Carto::Point2d<int>{110, 70}, 2.5f);
    bool tapped = false;
    for (const auto& hit : processor.results())
        tapped = tapped || (hit.object->layer()->id() == circles->id() && hit.object->id() == 1u);
    EXPECT_TRUE(tapped);
    const Carto::GeometryPtr disc = circles->proxy()->object(1, true)->geometry();
    ASSERT_TRUE(disc);
    EXPECT_TRUE(circles->proxy()->objects_in_area(disc, false)->next());
    EXPECT_TRUE(buildings->objects_in_area(disc, false)->next());

    selection->clear();
    for (const auto& layer : {circles, lines, texts})
        carto.dynamic_layer_manager()->remove_layer(layer);
}

} // namespace
