#include "engine/scene/CRenderTree.h"
#include "engine/scene/CView.h"
#include "engine/scene/ICoordSystem.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace tme::tmrender;
using tmmath::vector3r;

const vector3r kZUp{0, 0, 1};
const vector3r kYUp{0, 1, 0};

// Relative closeness for values printed to six significant digits.
void expectClose(float expected, float actual, const char* what)
{
    EXPECT_NEAR(expected, actual, 2e-5f * std::max(1.0f, std::fabs(expected))) << what;
}

struct ViewFixture : ::testing::Test
{
    void initialise(const vector3r& eye, const vector3r& target, const vector3r& up, float fov = 30.0f, int kind = 0,
                    bool flipY = false)
    {
        view.initialise({480, 854}, 240.0f, fov, kind, eye, target, up, nullptr, flipY);
    }

    CView view{nullptr, nullptr, static_cast<ISurfacePresenter*>(nullptr), false};
};

TEST(ViewNearFar, FollowTheTopEdgeRayOverTheMap)
{
    const float tilt15 = 15.0f * 0.017453292f;
    struct Case
    {
        const char* name;
        vector3r eye, target, up;
        float fov, nearPlane, farPlane;
    } cases[] = {
        {"tilted 45 degrees", {0, -100, 100}, {0, 0, 0}, kZUp, 30, 96.59258f, 386.37033f},
        {"straight down", {0, 0, 500}, {0, 0, 0}, kYUp, 45, 250, 1000},
        {"top ray above the horizon", {0, -1000, 10}, {0, 0, 0}, kZUp, 60, 8.81333f, 35.25331f},
        // The top ray runs parallel to the map: a fixed far plane and a near plane in front of
        // the eye, at the quarter of far that every ordinary view gets.
        {"top ray parallel",
         {0, -100, 100},
         {0, -100 + 100 * std::cos(tilt15), 100 - 100 * std::sin(tilt15)},
         kZUp,
         30,
         654.45154f / 4,
         654.45154f},
        {"level view without a field of view", {0, -100, 100}, {0, 0, 100}, kZUp, 0, 654.45154f / 4, 654.45154f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewCamera camera;
        camera.set(c.eye, c.target, c.up);
        float nearPlane = 0, farPlane = 0;
        CView::computeNearFar(c.fov, camera, tmmath::MapPlane, nearPlane, farPlane);
        expectClose(c.nearPlane, nearPlane, "near");
        expectClose(c.farPlane, farPlane, "far");
        EXPECT_GT(nearPlane, 0.0f);
    }
}

TEST_F(ViewFixture, PerspectiveSetUpGivesCameraProjectionAndVisibleArea)
{
    initialise({0, -100, 100}, {0, 0, 0}, kZUp);
    const tmmath::matrix4r& v = view.getCamera().viewMatrix;
    const float rows[3][4] = {{1, 0, 0, 0}, {0, 0.707107f, 0.707107f, 0}, {0, -0.707107f, 0.707107f, -141.42136f}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            expectClose(rows[r][c], v[c * 4 + r], ("view row " + std::to_string(r)).c_str());
    expectClose(141.42136f, view.getCamera().distance, "distance");

    const tmmath::matrix4r& p = view.getProjection().matrix;
    const struct
    {
        int index;
        float value;
    } elements[] = {{0, 6.63994f}, {5, -3.73205f}, {10, -1.33333f}, {11, -1}, {14, -128.79012f}, {15, 0}};
    for (const auto& e : elements)
        expectClose(e.value, p[e.index], ("P" + std::to_string(e.index)).c_str());
    expectClose(96.59258f, view.getProjection().nearPlane, "near");
    expectClose(386.37033f, view.getProjection().farPlane, "far");

    const auto& area = view.getVisibleArea();
    const tmmath::vector2r corners[4] = {{-29.0944f, 73.2051f}, {29.0944f, 73.2051f}, {-16.7977f, -42.265f},
                                         {16.7977f, -42.265f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, area.corners[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, area.corners[i].y, 1e-3f) << i;
    }
    EXPECT_NEAR(-29.0944f, area.bounds.minX, 1e-3f);
    EXPECT_NEAR(73.2051f, area.bounds.maxY, 1e-3f);

    // Every frustum corner lies on its three planes; the box holds them all.
    const tmmath::frustum& f = view.getFrustum();
    for (const vector3r& c : f.corners) {
        EXPECT_LE(f.boxMin.x, c.x);
        EXPECT_GE(f.boxMax.z, c.z);
    }
    EXPECT_NEAR(0.0f, tmmath::signedValue(f.planes[tmmath::frustum::Far], f.corners[0]), 1e-2f);
    EXPECT_NEAR(0.0f, tmmath::signedValue(f.planes[tmmath::frustum::Near], f.corners[7]), 1e-2f);
}

TEST_F(ViewFixture, FlippingYChangesOnlyTheDrawingMatrix)
{
    initialise({0, -100, 100}, {0, 0, 0}, kZUp, 30, 0, true);
    CView plain{nullptr, nullptr, static_cast<ISurfacePresenter*>(nullptr), false};
    plain.initialise({480, 854}, 240.0f, 30.0f, 0, {0, -100, 100}, {0, 0, 0}, kZUp, nullptr, false);

    expectClose(3.73205f, view.getProjection().renderMatrix[5], "render P5");
    expectClose(-3.73205f, view.getProjection().matrix[5], "P5");
    EXPECT_EQ(plain.getProjection().matrix, view.getProjection().matrix);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(plain.getVisibleArea().corners[i], view.getVisibleArea().corners[i]);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(plain.getFrustum().corners[i], view.getFrustum().corners[i]);
}

TEST_F(ViewFixture, OrthographicKinds)
{
    initialise({0, -100, 100}, {0, 0, 0}, kZUp, 30, 1);
    const tmmath::matrix4r& p = view.getProjection().matrix;
    expectClose(0.0469515f, p[0], "P0");
    expectClose(-0.00707107f, p[9], "P9");
    EXPECT_EQ(-1.0f, p[13]);
    EXPECT_EQ(1.0f, p[15]);
    const auto& area = view.getVisibleArea();
    EXPECT_NEAR(73.2051f, area.corners[0].y, 1e-3f);
    EXPECT_NEAR(73.2051f, area.corners[1].y, 1e-3f);
    EXPECT_NEAR(-63.3975f, area.corners[2].y, 1e-3f);
    EXPECT_NEAR(-21.2988f, area.corners[2].x, 1e-3f);
    EXPECT_NEAR(21.2988f, area.corners[3].x, 1e-3f);

    view.setProjectionKind(2);
    const tmmath::matrix4r& q = view.getProjection().matrix;
    expectClose(2.0f / 480, q[0], "P0");
    expectClose(-2.0f / 854, q[5], "P5");
    EXPECT_EQ(-1.0f, q[12]);
    EXPECT_EQ(-1.0f, q[13]);
    EXPECT_EQ(1.0f, q[15]);
}

TEST_F(ViewFixture, ZeroSizedViewportGivesZeroElementsInsteadOfDivisions)
{
    view.initialise({0, 0}, 240.0f, 30.0f, 2, {0, 0, 10}, {0, 0, 0}, kYUp, nullptr, false);
    const tmmath::matrix4r& p = view.getProjection().matrix;
    EXPECT_EQ(0.0f, p[0]);
    EXPECT_EQ(0.0f, p[5]);
    EXPECT_EQ(0.0f, p[12]);
    EXPECT_EQ(0.0f, p[13]);
    EXPECT_EQ(0.0f, view.getProjection().aspect);
    for (int k = 0; k < 16; ++k)
        EXPECT_FALSE(std::isnan(p[k])) << k;
}

// Records every call a view makes on its component.
struct RecordingComponent : IViewComponent
{
    void setOwner(void* owner) override
    {
        IViewComponent::setOwner(owner);
        calls.push_back("owner");
    }
    void resetOwner() override
    {
        IViewComponent::resetOwner();
        calls.push_back("reset");
    }
    void onViewEventA(bool v) override { calls.push_back(std::string("A") + (v ? "1" : "0")); }
    void onViewEventB(bool v) override { calls.push_back(std::string("B") + (v ? "1" : "0")); }
    void onViewEventC(int kind) override { calls.push_back("C" + std::to_string(kind)); }
    void onViewEventD(int a) override { calls.push_back("D" + std::to_string(a)); }
    void collectViewLabels() override { calls.push_back("labels"); }
    void setLabelingMode(int mode) override { calls.push_back("mode" + std::to_string(mode)); }
    void setLabelingObject(const boost::shared_ptr<void>& object) override
    {
        calls.push_back(object ? "object" : "no object");
    }

    std::vector<std::string> calls;
};

TEST_F(ViewFixture, ComponentsHearTheViewOnlyOnceItIsInitialised)
{
    RecordingComponent early, late;
    view.addComponent(&early);
    EXPECT_EQ(&view, early.getOwner());
    const auto broadcastAll = [this] {
        view.setOption1(true);
        view.setOption2(false);
        view.prepareFrame(1);
        view.collectLabels();
        view.setLabelingMode(2);
        view.setLabelingObject(boost::shared_ptr<void>(new int(1)));
    };
    broadcastAll();
    view.setFieldOfView(40.0f);
    EXPECT_EQ(std::vector<std::string>{"owner"}, early.calls);

    initialise({0, 0, 500}, {0, 0, 0}, kYUp);
    view.addComponent(&late);
    EXPECT_EQ((std::vector<std::string>{"owner", "C0"}), early.calls);
    EXPECT_EQ((std::vector<std::string>{"owner", "C0"}), late.calls);

    early.calls.clear();
    broadcastAll();
    EXPECT_EQ((std::vector<std::string>{"A1", "B0", "D1", "labels", "mode2", "object"}), early.calls);

    // A batch of changes is heard once, with the kind given on resuming.
    early.calls.clear();
    view.suspendNotifications();
    view.setEye({0, 0, 400});
    view.setFieldOfView(45.0f);
    view.setViewportSize({100, 200});
    EXPECT_TRUE(early.calls.empty());
    view.resumeNotifications(3);
    EXPECT_EQ(std::vector<std::string>{"C3"}, early.calls);

    view.removeComponent(&late);
    EXPECT_EQ(nullptr, late.getOwner());
    late.calls.clear();
    view.setDotsPerInch(160.0f);
    EXPECT_TRUE(late.calls.empty());

    early.calls.clear();
    view.clearComponents();
    EXPECT_EQ(std::vector<std::string>{"reset"}, early.calls);
    EXPECT_FALSE(view.isInitialised());
    view.setOption1(true);
    EXPECT_EQ(std::vector<std::string>{"reset"}, early.calls);
}

TEST_F(ViewFixture, InitialiseRunsOnceUntilTheComponentsAreCleared)
{
    initialise({0, 0, 500}, {0, 0, 0}, kYUp);
    const tmmath::matrix4r before = view.getProjection().matrix;
    view.initialise({10, 10}, 96.0f, 60.0f, 2, {0, 0, 50}, {0, 0, 0}, kYUp, nullptr, false);
    EXPECT_EQ(before, view.getProjection().matrix);
    view.clearComponents();
    view.initialise({10, 10}, 96.0f, 60.0f, 2, {0, 0, 50}, {0, 0, 0}, kYUp, nullptr, false);
    EXPECT_EQ(10, view.getProjection().widthDots);
}

TEST_F(ViewFixture, SettersRecomputeNearFarAndTheFrustum)
{
    initialise({0, 0, 500}, {0, 0, 0}, kYUp, 45);
    expectClose(250, view.getProjection().nearPlane, "near");
    view.setCamera({0, 0, 1000}, {0, 0, 0}, kYUp);
    expectClose(500, view.getProjection().nearPlane, "near after the camera moved");
    expectClose(2000, view.getProjection().farPlane, "far after the camera moved");
    EXPECT_EQ(view.getProjection().matrix * view.getCamera().viewMatrix, view.getViewProjection());
    // Looking straight down, the visible area is centred under the eye.
    const auto& b = view.getVisibleArea().bounds;
    EXPECT_NEAR(0.0f, b.minX + b.maxX, 1e-2f);
    EXPECT_NEAR(0.0f, b.minY + b.maxY, 1e-2f);
}

// A scene that is also a view component, answering hit tests as told.
struct SceneComponent : ISceneNode, IViewComponent
{
    explicit SceneComponent(bool answer) : answer(answer) {}
    bool hitTest(IIdentifyProcessor&) override
    {
        ++asked;
        return answer;
    }
    bool answer;
    int asked = 0;
};

struct SilentProcessor : IIdentifyProcessor
{
    float currentScale() const override { return 1.0f; }
    bool add_hit(std::uint32_t, std::uint32_t, IdentifyiedObjectType, const tmmath::vector3r&, float,
                      float) override
    {
        return false;
    }
    tmmath::vector2i screen_point() const override { return {0, 0}; }
    float screen_radius(int) const override { return 0.0f; }
    const ShapeMap& regions() const override { return shapes; }
    ShapeMap shapes;
};

// A component that adds one render node per frame, which counts its software draws.
struct DrawingComponent : IViewComponent
{
    struct Counted : ISpecialRenderNode
    {
        explicit Counted(int* drawn) : drawn(drawn) {}
        void draw(IRender*) override {}
        void drawSoftware(CBRRenderContext&) override { ++*drawn; }
        int* drawn;
    };
    void constructViewRenderTree(CRenderTree* tree, int) override { tree->pushBack(new Counted(&drawn)); }
    int drawn = 0;
};

TEST_F(ViewFixture, FramesAreBuiltAndDrawnOnlyOnceInitialisedAndEnabled)
{
    DrawingComponent component;
    view.addComponent(&component);
    const auto frame = [this] {
        view.prepareFrame(1);
        view.rebuildRenderTree(1);
        view.render(nullptr, true);
    };
    frame();
    EXPECT_EQ(0, component.drawn);
    initialise({0, 0, 500}, {0, 0, 0}, kYUp);
    frame();
    frame();
    EXPECT_EQ(2, component.drawn);
    int nodes = 0;
    view.getRenderTree().forEach([&nodes](ISpecialRenderNode&) { ++nodes; });
    EXPECT_EQ(1, nodes) << "last frame's nodes are dropped";
    view.setRenderEnabled(false);
    frame();
    EXPECT_EQ(2, component.drawn);
    view.clearComponents();
}

TEST_F(ViewFixture, HitTestAsksTheSceneComponentsUntilOneAnswers)
{
    SilentProcessor processor;
    RecordingComponent plain;
    view.addComponent(&plain);
    EXPECT_FALSE(view.hitTest(processor)) << "no scene among the components";

    SceneComponent missing(false), hit(true), behind(true);
    view.addComponent(&missing);
    view.addComponent(&hit);
    view.addComponent(&behind);
    EXPECT_TRUE(view.hitTest(processor)) << "before initialise too";
    EXPECT_EQ(1, missing.asked);
    EXPECT_EQ(1, hit.asked);
    EXPECT_EQ(0, behind.asked);
    view.clearComponents();
}

TEST_F(ViewFixture, SceneWalksReachComponentScenesOnceInitialised)
{
    SceneComponent scene(false);
    scene.addChild(new ISceneNode);
    view.addComponent(&scene);
    int visited = 0;
    const boost::function<bool(ISceneNode*)> count = [&visited](ISceneNode*) { return ++visited, true; };
    view.visitComponentScenes(count);
    EXPECT_EQ(0, visited);
    initialise({0, 0, 500}, {0, 0, 0}, kYUp);
    view.visitComponentScenes(count);
    EXPECT_EQ(2, visited);
    const boost::function<bool(const ISceneNode*)> stop = [&visited](const ISceneNode*) { return ++visited, false; };
    view.visitComponentScenes(stop);
    EXPECT_EQ(3, visited) << "children are skipped when the predicate says no";
    view.clearComponents();
}

} // namespace
