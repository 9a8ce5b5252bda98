// A software frame of the small demo city's map: loaded through the data source manager, styled
// by the city's own 2D style, drawn top-down through the scene root, with the street names laid
// along their streets and the district names at their points.
#include "tests/engine/data/MapDataFixture.h"
#include "tests/engine/data/TopDownView.h"
#include "tests/engine/data/VersionStub.h"
#include "tests/engine/render/RenderTestSupport.h"

#include "data/container/vort_data_file.h"
#include "engine/construction/CSceneRoot.h"
#include "engine/construction/HouseBlockProjection.h"
#include "engine/construction/ProjectCoordSystem.h"
#include "engine/data/DataSourceManager.h"
#include "engine/data/Map.h"
#include "engine/data/ModelCache.h"
#include "engine/data/SceneHelpers.h"
#include "engine/io/VirtualFileSystem.h"
#include "engine/models/CModelSceneInstance.h"
#include "engine/models/ModelLibrary.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/CSurfaceCache.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/SColorStream.h"
#include "engine/style/CSurfaceLoaderTGA.h"
#include "engine/style/CSymbolContainer.h"
#include "tools/datafile_builder/datafile_builder.h"
#include "tools/demo_city/city_layout.h"
#include "tools/demo_city/city_plan.h"

#include <QCoreApplication>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace demo_frame_test {

using namespace tme::tmrender;

using bytes = std::vector<unsigned char>;

bytes read_view(const unicore::data_view& view)
{
    bytes out(view.size());
    if (!out.empty())
        view.read_front(out.data(), out.size());
    return out;
}

// The small demo city's plan, map block, view settings, models block and style folder.
struct DemoCity
{
    demo_city::city_plan plan;
    bytes map, view, models;
    boost::shared_ptr<::Map::IO::IFolder> style;
};

DemoCity load_demo_city()
{
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
    const std::string path = testing::TempDir() + "demo-frame.qzdat";
    datafile_builder::write_file(path, demo_city::generate(plan).build());
    DemoCity out;
    out.plan = plan;
    {
        VortData::vort_data_file file(std::wstring(path.begin(), path.end()), false, nullptr);
        out.map = read_view(file.map3d_map_block());
        if (const auto models = file.map3d_models_block())
            out.models = read_view(*models);
        out.view = read_view(file.map3d_view_block().value());
        out.view.push_back(0);
        out.style = ::Map::IO::create_block_folder(file.map3d_style_block());
    }
    std::remove(path.c_str()); // the style folder keeps the file open
    return out;
}

// How many pixels of the rectangle (columns x0..x1, rows y0..y1, ends excluded) are dark, as the
// letters of map labels are and the map's areas and lines are not.
int dark_pixels(const CBRFrameBuffer& frame, int x0, int y0, int x1, int y1)
{
    int dark = 0;
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column) {
            const std::uint32_t pixel = const_cast<CBRFrameBuffer&>(frame).pixelAt(row + CBRFrameBuffer::Margin,
                                                                                  column + CBRFrameBuffer::Margin);
            const std::uint32_t brightest = std::max({(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu});
            dark += brightest < 0x90u;
        }
    return dark;
}

// How many pixels of the frame have each colour.
std::map<std::uint32_t, int> colour_counts(const CBRFrameBuffer& frame)
{
    std::map<std::uint32_t, int> counts;
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            ++counts[const_cast<CBRFrameBuffer&>(frame).pixelAt(row + CBRFrameBuffer::Margin,
                                                                column + CBRFrameBuffer::Margin)];
    return counts;
}

// The small demo city opened for a view with one of its styles, with its building models when
// asked (read from the models block through the model library); the camera is placed by the
// test, then `load` brings the map in view into the scene as it stands once its first
// appearance is over, and `draw` renders it in software.
struct DemoCityScene
{
    explicit DemoCityScene(const wchar_t* styleName, bool withModels = false)
        : city(load_demo_city()), images(new CSurfaceManager), block(city.map), settings(city.view),
          modelBlock(city.models), version(2), camera(withModels)
    {
        images->addLoader(new SurfaceLoader::CSurfaceLoaderTGA);
        images->setCache(new CSurfaceCache);
        style = boost::make_shared<tme::CSymbolContainer>(&coordSystem, images.get(), city.style, DeviceType(),
                                                          styleName);
        if (withModels) {
            installModelLibraryIfNone();
            modelFolder.reset(new tme::tml::VirtualFileSystem(modelBlock.file));
            models.reset(new ModelCache(modelFolder.get(), &coordSystem.getUnit(), images.get()));
        }
        cityId = manager.load_city(block.file, nullptr, version);
        scene = manager.create_scene(&camera, DeviceType(), true, style, models.get(), [] {});
        settings.file->seek(0);
        manager.set_view_settings(scene, manager.create_view_settings(settings.file), {});
        manager.get_map(scene)->setFrozen(false);
    }
    void load()
    {
        manager.perform_synchronized_loading(scene);
        manager.get_map(scene)->getSceneRoot()->onViewEventD(0);
        const boost::shared_ptr<IProject> cityProject = manager.get_map(scene)->getProject(cityId);
        ASSERT_NE(cityProject, nullptr);
        cityProject->dispatchAnimationEvent(3, 0);
    }
    const CBRFrameBuffer& draw(const tmmath::vector2i& screen)
    {
        camera.getRenderTree().resize(screen);
        camera.setRenderEnabled(true);
        camera.rebuildRenderTree(0);
        const std::uint32_t background = 0xFFF2EFE9u;
        camera.render(&background, true);
        return *camera.getRenderTree().frameBuffer();
    }
    // Compares the frame with golden/<name>/expected.png; the message is empty when equal.
    static std::string compare(const CBRFrameBuffer& frame, const QString& name)
    {
        const QString folder = QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/engine/construction/golden/") + name;
        return rendertest::compareImageFile(rendertest::planeImage(frame), folder + "/expected.png",
                                            QCoreApplication::applicationDirPath() + "/" + name + "/out")
            .toStdString();
    }

    ~DemoCityScene()
    {
        if (models)
            model_loader_factory() = nullptr;
    }

    const DemoCity city;
    tme::TInterface<CSurfaceManager> images;
    ProjectCoordSystem coordSystem{tmmath::SpaceUnit(655.36f)}; // 655,360 mm a scene unit
    boost::shared_ptr<tme::CSymbolContainer> style;
    map_data_test::MemoryFile block, settings, modelBlock;
    boost::intrusive_ptr<tme::tml::VirtualFileSystem> modelFolder;
    std::unique_ptr<ModelCache> models; // outlives the manager, which points to it
    map_data_test::Version version;
    top_down_view::TestView camera;
    DataSourceManager manager;
    std::uint32_t cityId = 0, scene = 0;
};

// The city seen by a 400 × 300 perspective camera at `eye` looking at `target`
// (both in metres), loaded and drawn.
const CBRFrameBuffer& view_from(DemoCityScene& city, const tmmath::vector3r& eye, const tmmath::vector3r& target)
{
    const float unit = 655.36f; // metres a scene unit
    city.camera.initialise({400, 300}, 96.0f, 45.0f, 0, eye * (1 / unit), target * (1 / unit), {0, 0, 1},
                           &city.coordSystem, false);
    city.camera.resumeNotifications(1);
    city.load();
    return city.draw({400, 300});
}

// The centre of the building's footprint, in metres.
tmmath::vector3r footprint_centre(const DemoCityScene& city, std::uint32_t building)
{
    const demo_city::map_point centre = demo_city::building_footprint(city.city.plan, building).centre();
    return {centre.x / 100.0f, centre.y / 100.0f, 0};
}


} // namespace demo_frame_test

// The tests sit in the helpers' namespace rather than pulling it in with a using-directive, which
// would carry the renderer's names into the other files of the test's batch.
namespace demo_frame_test {

TEST(DemoCityFrame, TheStyledMapOfADistrictIsDrawnInItsColours)
{
    DemoCityScene city(L"2d.style");
    // 600 m by 500 m of the city's south edge: a street meeting the ring road, the river south of it.
    top_down_view::look_down_on(city.camera, 30000, -20000, 90000, 30000, 5000, 1, &city.coordSystem, 655360.0f, 400);
    city.load();

    // Every drawn sublayer's content hangs under its style's material, in the style's colour.
    std::set<std::uint32_t> materialColours;
    visitSceneNodes(city.manager.get_map(city.scene)->getSceneRoot(), [&materialColours](ISceneNode* node) {
        if (auto* material = dynamic_cast<CMaterialSceneNode*>(node))
            if (const SColorStream* colours = material->getColorStream())
                if (colours->count > 0 && material->getFirstChild())
                    materialColours.insert(colours->data[0]);
        return true;
    });
    for (std::uint32_t colour : {0xFF9CC3E6u, 0xFFB5D99Cu, 0xFFF7C56Bu, 0xFFFFFFFFu, 0xFFD9D0C9u})
        EXPECT_EQ(materialColours.count(colour), 1u) << std::hex << colour;

    // The houses, the river and the ring road are drawn in their style's colours.
    const CBRFrameBuffer& frame = city.draw({400, 333});
    const std::map<std::uint32_t, int> counts = colour_counts(frame);
    for (std::uint32_t colour : {0xFFD9D0C9u, 0xFF9CC3E6u, 0xFFF7C56Bu})
        EXPECT_GT(counts.count(colour) ? counts.at(colour) : 0, 100) << std::hex << colour;
    // The street's name runs along the street, the captions sit on their blocks.
    EXPECT_GT(dark_pixels(frame, 193, 60, 212, 205), 100);
    EXPECT_GT(dark_pixels(frame, 250, 125, 300, 145), 30);
    const std::string message = DemoCityScene::compare(frame, "demo_city_2d");
    EXPECT_TRUE(message.empty()) << message;
}

TEST(DemoCityFrame, TheTiltedMapDrawsItsHousesBackToFront)
{
    DemoCityScene city(L"3d.style");
    // From 300 m south of the ring road and 250 m up, looking north along a street.
    const float unit = 655.36f;
    const tmmath::vector3r target{600 / unit, 150 / unit, 0}, eye{600 / unit, -150 / unit, 250 / unit};
    city.camera.initialise({400, 300}, 96.0f, 45.0f, 0, eye, target, {0, 0, 1}, &city.coordSystem, false);
    city.camera.resumeNotifications(1);
    city.load();

    // Roofs in the house colour, the ring road in its own; the near houses hide the far ones, the
    // labels are drawn over them (the reviewed image).
    const CBRFrameBuffer& frame = city.draw({400, 300});
    const std::map<std::uint32_t, int> counts = colour_counts(frame);
    for (std::uint32_t colour : {0xFFD9D0C9u, 0xFFF7C56Bu})
        EXPECT_GT(counts.count(colour) ? counts.at(colour) : 0, 1000) << std::hex << colour;
    // The street's name runs up the street in perspective, the captions stand over the houses.
    EXPECT_GT(dark_pixels(frame, 193, 140, 212, 280), 100);
    EXPECT_GT(dark_pixels(frame, 285, 175, 340, 192), 30);
    const std::string message = DemoCityScene::compare(frame, "demo_city_3d");
    EXPECT_TRUE(message.empty()) << message;
}

// The models scene nodes of the map: every placed model instance.
std::vector<CModelSceneInstance*> model_instances(ISceneNode* root)
{
    std::vector<CModelSceneInstance*> found;
    visitSceneNodes(root, [&found](ISceneNode* node) {
        if (auto* instance = dynamic_cast<CModelSceneInstance*>(node))
            found.push_back(instance);
        return true;
    });
    return found;
}

// A tap along one ray of the scene: every hit is recorded, the walk goes on.
struct RayTap : IIdentifyProcessor
{
    RayTap(const tmmath::vector3r& eye, const tmmath::vector3r& towards, const ISceneViewPort* view) : view(view)
    {
        const SIdentifyShape cone{eye, tmmath::normalise(towards - eye), 0.99999f};
        shapes = {{identified_geometry, cone}, {identified_model, cone}};
    }
    bool add_hit(std::uint32_t id, std::uint32_t subId, IdentifyiedObjectType type, const tmmath::vector3r&, float,
                 float eyeDistance) override
    {
        hits.push_back({eyeDistance, id, subId, type});
        return false;
    }
    tmmath::vector2i screen_point() const override { return {0, 0}; }
    float screen_radius(int) const override { return 0.0f; }
    const ShapeMap& regions() const override { return shapes; }
    float currentScale() const override { return 1.0f; }
    const ISceneViewPort* getViewPort() const override { return view; }

    struct Hit
    {
        float eyeDistance;
        std::uint32_t id, subId;
        IdentifyiedObjectType type;
    };
    ShapeMap shapes;
    const ISceneViewPort* view;
    std::vector<Hit> hits;
};

TEST(DemoCityFrame, ABuildingModelStandsInItsPlaceWithItsOutline)
{
    DemoCityScene city(L"3d.style", true);
    // Building 10 has a model (a house with a red roof): seen from 180 m south of it, 130 m up.
    const tmmath::vector3r target = footprint_centre(city, 10);
    const CBRFrameBuffer& frame = view_from(city, target + tmmath::vector3r{0, -180, 130}, target);
    const demo_city::map_rect foot = demo_city::building_footprint(city.city.plan, 10);
    const float perUnit = 65536.0f; // map units (cm) a scene unit

    // The model stands on the building's footprint, in place of its extruded house.
    const std::vector<CModelSceneInstance*> instances =
        model_instances(city.manager.get_map(city.scene)->getSceneRoot());
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_FLOAT_EQ(instances[0]->world.m[12], foot.min_x / perUnit);
    EXPECT_FLOAT_EQ(instances[0]->world.m[13], foot.min_y / perUnit);
    int shownHouses = 0;
    visitSceneNodes(city.manager.get_map(city.scene)->getSceneRoot(), [&shownHouses](ISceneNode* node) {
        if (auto* house = dynamic_cast<CPrimitiveSetWithHeightSceneNode*>(node))
            shownHouses += house->getObjectId() == 10 && (node->flags & 0xF) == 0;
        return true;
    });
    EXPECT_EQ(shownHouses, 0);

    // Its red roof fills the middle of the frame, outlined (the reviewed image).
    int red = 0;
    for (const auto& colour : colour_counts(frame))
        if (((colour.first >> 16) & 0xFFu) > 0x98u && ((colour.first >> 8) & 0xFFu) < 0x50u)
            red += colour.second;
    EXPECT_GT(red, 3000);
    const std::string message = DemoCityScene::compare(frame, "demo_city_model");
    EXPECT_TRUE(message.empty()) << message;

    // A tap on its roof finds the model of building 10 first, as an object of the buildings layer
    // (the map's first).
    const float unit = 655.36f;
    const tmmath::vector3r eye = (target + tmmath::vector3r{0, -180, 130}) * (1 / unit);
    RayTap tap(eye, (target + tmmath::vector3r{0, 0, 20}) * (1 / unit),
               city.manager.get_map(city.scene)->getViewPort());
    city.camera.hitTest(tap);
    ASSERT_FALSE(tap.hits.empty());
    const auto nearest = std::min_element(tap.hits.begin(), tap.hits.end(), [](const RayTap::Hit& a, const RayTap::Hit& b) {
        return a.eyeDistance < b.eyeDistance;
    });
    EXPECT_EQ(nearest->id, 10u);
    EXPECT_EQ(nearest->subId, 0u);
    EXPECT_EQ(nearest->type, IIdentifyProcessor::identified_model);
}

// Counts the leaves the projection walks.
struct LeafCounter : IHouseBlockLeafVisitor
{
    bool onLeaf(const RTreeNode&) override
    {
        ++leaves;
        return true;
    }
    int leaves = 0;
};

// The data source manager makes the house-block projections of a city's buildings as the view
// sees them: one building by its key, or every building leaf by leaf.
TEST(DemoCityFrame, TheManagerProjectsTheBuildingsTheViewSees)
{
    DemoCityScene city(L"3d.style");
    const tmmath::vector3r target = footprint_centre(city, 10);
    view_from(city, target + tmmath::vector3r{0, -180, 130}, target);

    // Building 10 of the buildings layer (id 1): its ground as the camera sees it, once.
    const auto one = city.manager.create_house_block_projection_enumerator(city.cityId, &city.camera, 1, 10);
    CHouseBlockProjectionEnumerator::ProjectionResult result;
    ASSERT_TRUE(one->next(result));
    const CHouseBlockProjectionEnumerator::ObjectKey key{1, 10};
    ASSERT_EQ(result.count(key), 1u);
    EXPECT_FALSE(result.at(key).first.empty());
    EXPECT_FALSE(result.at(key).second.empty());
    EXPECT_FALSE(one->next(result));

    // Every building, leaf by leaf: building 10 among them.
    LeafCounter counter;
    const auto all = city.manager.create_house_block_projection_enumerator(city.cityId, &city.camera, &counter);
    bool found = false;
    int leaves = 0;
    while (all->next(result)) {
        ++leaves;
        found = found || result.count(key) == 1;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(counter.leaves, leaves);
    EXPECT_GT(leaves, 0);

    try {
        city.manager.create_house_block_projection_enumerator(city.cityId + 100, &city.camera, 1, 10);
        ADD_FAILURE() << "an unknown city was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "create_house_block_projection_enumerator: data source is not found");
    }
    EXPECT_THROW(city.manager.create_house_block_projection_enumerator(city.cityId, &city.camera, nullptr),
                 std::invalid_argument);
}

// Over the blocks east of the middle, looking north: houses back to front in every block,
// the building model among them, street names along the streets.
TEST(DemoCityFrame, ADenseDistrictWithAModel)
{
    DemoCityScene city(L"3d.style", true);
    const CBRFrameBuffer& frame = view_from(city, {2350, 300, 450}, {2350, 850, 0});
    EXPECT_EQ(model_instances(city.manager.get_map(city.scene)->getSceneRoot()).size(), 1u);
    const std::string message = DemoCityScene::compare(frame, "demo_city_dense");
    EXPECT_TRUE(message.empty()) << message;
}

// The city's south-west corner from over the river: the water, the ring road, one block of a
// few houses and the park behind it.
TEST(DemoCityFrame, ASparseDistrictByTheRiver)
{
    DemoCityScene city(L"3d.style", true);
    const CBRFrameBuffer& frame = view_from(city, {300, -350, 300}, {300, 100, 0});
    const std::string message = DemoCityScene::compare(frame, "demo_city_sparse");
    EXPECT_TRUE(message.empty()) << message;
}

} // namespace demo_frame_test
