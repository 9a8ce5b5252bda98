// Animated map layers seen through a real camera: animators and linkers made by the engine's
// symbol makers run under a scene root and a project over frames of an animation clock, are
// scaled with the view, paused, resumed and finished through the project, and the frames drawn
// in software show what they do.
#include "tests/engine/data/TopDownView.h"
#include "tests/engine/render/RenderTestSupport.h"

#include "engine/animators/MorphingLinker.h"
#include "engine/animators/PseudoBoldLineAnimator.h"
#include "engine/animators/SmoothAppearAnimator.h"
#include "engine/animators/TrafficLineAnimator.h"
#include "engine/animators/TrianglesMergeLinker.h"
#include "engine/construction/CSceneRoot.h"
#include "engine/construction/ProjectSceneNode.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/construction/SublayerSceneUtilities.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/SColorStream.h"
#include "engine/symbols/SceneSymbolMakers.h"

#include <QCoreApplication>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tme::tmrender;

namespace {

const std::uint32_t kGround = 0xFFF2EFE9u;
const std::uint32_t kPark = 0xFF3C9A48u;
const std::uint32_t kRoad = 0xFF404A8Cu;
const std::uint32_t kRoadEdge = 0xFF202540u;
const std::uint32_t kJam = 0xFFD02020u;
const std::uint32_t kJamBorder = 0xFF601010u;

using Outline = std::vector<tmmath::vector2r>;

// One map object per entry, each drawn as primitives of `mode` over its outlines (centimetres).
SceneNodePtr branchOf(const std::vector<std::vector<Outline>>& objects, std::uint32_t mode)
{
    PrimitiveSetConstructionData data;
    data.geometryType = 3;
    std::vector<float> points;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::unique_ptr<PrimitiveSetConstructionData::DataItem> item(new PrimitiveSetConstructionData::DataItem);
        item->identifier = std::uint32_t(i + 1);
        for (const Outline& outline : objects[i]) {
            std::unique_ptr<SPrimitive> primitive(new SPrimitive);
            primitive->mode = mode;
            primitive->first = std::uint32_t(points.size() / 2);
            primitive->count = std::uint32_t(outline.size());
            for (const tmmath::vector2r& p : outline) {
                points.insert(points.end(), {p.x, p.y});
                item->bounds.add(p.x, p.y);
            }
            item->primitives.push_back(std::move(primitive));
        }
        data.items.push_back(std::move(item));
    }
    StreamRef<SVertexStream> stream(new SVertexStream);
    stream->assign(reinterpret_cast<std::uint8_t*>(points.data()), std::uint32_t(points.size() / 2), 0, true);
    data.setVertexStream(stream.get());
    data.computeBounds();
    return data.constructSceneNode();
}

Outline square(float x0, float y0, float x1, float y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

boost::intrusive_ptr<CMaterialSceneNode> materialOf(const tme::MaterialNodeSetup& setup)
{
    const SceneNodePtr node = tme::SceneSymbolMakers().makeMaterialNode(setup);
    return boost::intrusive_ptr<CMaterialSceneNode>(dynamic_cast<CMaterialSceneNode*>(node.get()));
}

// A 100 × 100 dot screen straight above the map's first ten metres (scene units are
// centimetres) with three layers made by the engine's makers:
// - parks: two squares of one object under a material with a triangles merge linker, fading in;
// - roads: two streets drawn as pseudo-bold lines that follow the map scale, under a material
//   with a morphing linker;
// - a traffic jam: one street whose line becomes arrows that fade in.
struct AnimatedScene
{
    AnimatedScene()
    {
        tme::SceneSymbolMakers makers;
        look(1000.0f);

        tme::MaterialNodeSetup parkSetup;
        parkSetup.colors.reset(new SColorStream({kPark}));
        parkSetup.trianglesMergeLinker = true;
        parks = materialOf(parkSetup);
        tme::AppearAnimatorSetup appear;
        appear.duration = 100;
        appear.from.reset(new SColorStream({0x00000000u}));
        appear.to.reset(new SColorStream({kPark}));
        fadeIn = makers.makeAppearAnimator(appear);
        parks->setAnimator(fadeIn);
        parks->addChild(branchOf({{square(100, 100, 300, 300), square(400, 100, 600, 300)}}, 6).get());

        tme::MaterialNodeSetup roadSetup;
        roadSetup.colors.reset(new SColorStream({kRoad, kRoadEdge}));
        roadSetup.morphingLinker = true;
        roads = materialOf(roadSetup);
        tme::PseudoBoldAnimatorSetup bold;
        bold.width = 400.0f; // scene units at scale 10,000
        bold.scaleStep = 1.0f;
        bold.minScale = 1.0f;
        bold.maxScale = 1e6f;
        bold.endingType = tme::Flat;
        widening = makers.makePseudoBoldLineAnimator(bold);
        widening->setScale(eye(), projectView.getScale());
        const SceneNodePtr streets = branchOf({{{{100, 500}, {450, 500}}}, {{{550, 500}, {900, 500}}}}, 3);
        roads->addChild(streets.get());
        assignAnimator(streets.get(), widening, nullptr);

        tme::MaterialNodeSetup jamSetup;
        jamSetup.colors.reset(new SColorStream({kJam, kJamBorder}));
        jam = materialOf(jamSetup);
        tme::TrafficLineAnimatorSetup traffic;
        traffic.skinTime = 100;
        traffic.skinValues = boost::make_shared<const std::vector<float>>();
        traffic.morphValues = boost::make_shared<const std::vector<float>>(std::vector<float>{0.0f});
        traffic.from.reset(new SColorStream({0x00000000u, 0x00000000u}));
        traffic.to.reset(new SColorStream({kJam, kJamBorder}));
        auto arrows = boost::make_shared<tme::ArrowLineAttributes>();
        arrows->width = 60.0f;
        arrows->step = 200.0f;
        arrows->length = 40.0f;
        arrows->arrowWidth = 100.0f;
        arrows->delta = 40.0f;
        arrows->startingType = tme::Flat;
        arrows->endingType = tme::Arrow;
        traffic.arrows = arrows;
        jamArrows = makers.makeTrafficLineAnimator(traffic);
        jamArrows.morph->updateView(projectView);
        jam->setAnimator(jamArrows.skin);
        const SceneNodePtr street = branchOf({{{{100, 800}, {900, 800}}}}, 3);
        jam->addChild(street.get());
        assignAnimator(street.get(), jamArrows.morph, nullptr);

        root->addChild(project.get());
        for (CMaterialSceneNode* layer : {parks.get(), roads.get(), jam.get()})
            project->addChild(layer);
        camera.addComponent(root.get());
        camera.setRenderEnabled(true);
        look(1000.0f); // the software frame takes the screen's size on the view's first change
    }

    void look(float scale)
    {
        top_down_view::look_down_on(camera, 0, 0, 1000, 1000, scale, 0, nullptr, 10.0f);
        projectView.updateFromCamera(camera, tmmath::IdentityMatrix);
    }
    tmmath::vector3r eye() const { return projectView.eye; }

    // The view moves to `scale`: every animator hears it.
    void zoomTo(float scale)
    {
        look(scale);
        for (tme::tmrender::IAnimator* animator : animators()) {
            animator->setScale(eye(), projectView.getScale());
            animator->updateView(projectView);
        }
    }

    std::vector<IAnimator*> animators() const { return {fadeIn.get(), widening.get(), jamArrows.morph.get()}; }

    // One frame at `clock`: every animator steps, then the scene is drawn.
    const CBRFrameBuffer& frameAt(std::int64_t clock)
    {
        for (IAnimator* animator : animators())
            animator->advance(clock);
        camera.rebuildRenderTree(0);
        camera.render(&kGround, true);
        const CBRFrameBuffer* frame = camera.getRenderTree().frameBuffer();
        if (!frame)
            throw std::runtime_error("no software frame");
        return *frame;
    }

    // The pixel of the last frame at map point x, y (centimetres).
    std::uint32_t at(float x, float y)
    {
        const CBRFrameBuffer& frame = *camera.getRenderTree().frameBuffer();
        const int column = CBRFrameBuffer::Margin + int(x / 1000.0f * float(frame.width));
        const int row = CBRFrameBuffer::Margin + int((1.0f - y / 1000.0f) * float(frame.height));
        return const_cast<CBRFrameBuffer&>(frame).pixelAt(row, column);
    }

    // How many rows of the last frame's column at x show something other than ground between
    // y0 and y1 (centimetres).
    int coveredRows(float x, float y0, float y1)
    {
        CBRFrameBuffer& frame = const_cast<CBRFrameBuffer&>(*camera.getRenderTree().frameBuffer());
        const int column = CBRFrameBuffer::Margin + int(x / 1000.0f * float(frame.width));
        const auto rowOf = [&frame](float y) {
            return CBRFrameBuffer::Margin + int((1.0f - y / 1000.0f) * float(frame.height));
        };
        int rows = 0;
        for (int row = rowOf(y1); row <= rowOf(y0); ++row)
            rows += frame.pixelAt(row, column) != kGround ? 1 : 0;
        return rows;
    }

    boost::intrusive_ptr<CSceneRoot> root{new CSceneRoot(nullptr)};
    top_down_view::TestView camera;
    CSceneViewPort projectView{10.0f, 96.0f};
    boost::intrusive_ptr<ProjectSceneNode> project{new ProjectSceneNode(&projectView, L"ground")};
    boost::intrusive_ptr<CMaterialSceneNode> parks, roads, jam;
    boost::shared_ptr<ISkinAnimator> fadeIn;
    boost::shared_ptr<IMorphAnimator> widening;
    tme::TrafficLineAnimators jamArrows;
};

// Channel by channel, whether `colour` lies strictly between `from` and `to`.
bool between(std::uint32_t colour, std::uint32_t from, std::uint32_t to)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int c = int(colour >> shift & 0xFF), a = int(from >> shift & 0xFF), b = int(to >> shift & 0xFF);
        if (a != b && !(std::min(a, b) < c && c < std::max(a, b)))
            return false;
    }
    return colour != from && colour != to;
}

} // namespace

TEST(AnimatedSceneFrame, AnimatorsFadeInPauseResumeAndFinishThroughTheProject)
{
    AnimatedScene scene;
    // The first step only starts the clocks: parks and arrows are not yet seen.
    scene.frameAt(1000);
    EXPECT_EQ(scene.at(200, 200), kGround);
    EXPECT_EQ(scene.at(213, 800), kGround);
    EXPECT_EQ(scene.fadeIn->getState(scene.parks.get()).status, AnimationState::Running);

    // Half way both fade between the ground and their colours.
    scene.frameAt(1050);
    const std::uint32_t halfPark = scene.at(200, 200);
    EXPECT_TRUE(between(halfPark, kGround, kPark)) << std::hex << halfPark;
    EXPECT_EQ(scene.at(500, 200), halfPark) << "both squares of the merged object";
    EXPECT_TRUE(between(scene.at(213, 800), kGround, kJam)) << std::hex << scene.at(213, 800);

    // Paused through the project, a long wait changes nothing.
    sendAnimationCommand(scene.project.get(), animation_pause, 1050);
    EXPECT_EQ(scene.fadeIn->getState(scene.parks.get()).status, AnimationState::Paused);
    const QImage paused = rendertest::planeImage(scene.frameAt(1050));
    EXPECT_EQ(rendertest::planeImage(scene.frameAt(60000)), paused);
    EXPECT_EQ(scene.at(200, 200), halfPark);

    // Resumed, the fade goes on from where it stopped.
    sendAnimationCommand(scene.project.get(), animation_resume, 60000);
    scene.frameAt(60025);
    const AnimationState resumed = scene.fadeIn->getState(scene.parks.get());
    EXPECT_EQ(resumed.status, AnimationState::Running);
    EXPECT_EQ(resumed.elapsed, 75);
    EXPECT_EQ(resumed.remaining, 25);
    EXPECT_TRUE(between(scene.at(200, 200), halfPark, kPark)) << std::hex << scene.at(200, 200);

    // Finished through the project, every layer shows its final colours at once.
    sendAnimationCommand(scene.project.get(), animation_finish, 60026);
    scene.frameAt(60026);
    EXPECT_EQ(scene.at(200, 200), kPark);
    EXPECT_EQ(scene.at(500, 200), kPark);
    EXPECT_EQ(scene.at(213, 800), kJam);
    EXPECT_EQ(scene.fadeIn->getState(scene.parks.get()).status, AnimationState::NoAnimation);
    EXPECT_EQ(scene.at(350, 200), kGround);
}

TEST(AnimatedSceneFrame, TrafficArrowsFadeInAndTakeTheirFinalColoursAtTheLastTick)
{
    AnimatedScene scene;
    auto* arrows = dynamic_cast<tme::TrafficLineAnimator*>(scene.jamArrows.morph.get());
    ASSERT_NE(arrows, nullptr);
    scene.frameAt(1000);
    ASSERT_NE(arrows->infoOf(scene.jam.get()), nullptr);
    // 800 cm of street at 200 cm arrows with 40 cm gaps: three arrows, all in view, none delayed.
    EXPECT_EQ(arrows->infoOf(scene.jam.get())->primitives.size(), 3u);
    const float bodies[] = {213.0f, 480.0f, 746.0f};
    scene.frameAt(1050);
    const std::uint32_t half = scene.at(bodies[0], 800);
    EXPECT_TRUE(between(half, kGround, kJam)) << std::hex << half;
    for (float x : bodies)
        EXPECT_EQ(scene.at(x, 800), half) << x;
    // The fade ends at 1100: that frame shows the final colours and the record goes.
    scene.frameAt(1100);
    for (float x : bodies)
        EXPECT_EQ(scene.at(x, 800), kJam) << x;
    EXPECT_EQ(arrows->infoOf(scene.jam.get()), nullptr);
    for (float x : {50.0f, 950.0f})
        EXPECT_EQ(scene.at(x, 800), kGround) << "beyond the street's ends, " << x;
}

TEST(AnimatedSceneFrame, PseudoBoldStreetsFollowTheScaleThroughTheirMergedLinker)
{
    AnimatedScene scene;
    scene.frameAt(1000);
    auto* linker = dynamic_cast<tme::MorphingLinker*>(scene.roads->linker.get());
    ASSERT_NE(linker, nullptr);
    ASSERT_NE(linker->mergedNode(), nullptr);
    // Both streets' bands in one triangle list, their outlines in one line list.
    ASSERT_EQ(linker->mergedPrimitives().size(), 2u);
    EXPECT_EQ(linker->mergedPrimitives()[0]->colorIndex, 0);
    EXPECT_EQ(linker->mergedPrimitives()[1]->colorIndex, 1);
    auto* parks = dynamic_cast<tme::TrianglesMergeLinker*>(scene.parks->linker.get());
    ASSERT_NE(parks, nullptr);
    ASSERT_EQ(parks->groups().size(), 1u);
    EXPECT_EQ(parks->groups()[0].primitives.size(), 1u) << "both squares in one triangle list";

    // 400 units at scale 10,000 are 40 cm at 1,000: a band of four dots, and the outline adds a
    // dot along each edge.
    EXPECT_EQ(scene.coveredRows(300, 400, 600), 4 + 2);
    EXPECT_EQ(scene.coveredRows(700, 400, 600), 4 + 2);
    EXPECT_EQ(scene.at(300, 500), kRoad);
    EXPECT_EQ(scene.at(500, 500), kGround) << "between the streets";

    // At twice the scale the same streets are twice as wide on the screen; the picture shows
    // them beside the parks and arrows half faded in.
    scene.zoomTo(2000.0f);
    const CBRFrameBuffer& wide = scene.frameAt(1050);
    EXPECT_EQ(scene.coveredRows(300, 400, 600), 8 + 2);
    EXPECT_EQ(scene.coveredRows(700, 400, 600), 8 + 2);
    EXPECT_EQ(scene.at(300, 500), kRoad);

    const QString folder = QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/engine/animators/golden/animated_layers");
    const QString message = rendertest::compareImageFile(rendertest::planeImage(wide), folder + "/expected.png",
                                                         QCoreApplication::applicationDirPath() +
                                                             "/animated_layers/out");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}
