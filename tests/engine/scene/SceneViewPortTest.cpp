#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CView.h"
#include "engine/scene/ICoordSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace tme::tmrender;
using tmmath::vector2r;
using tmmath::vector3r;

const float kMax = tmmath::hardfloat::real32_t::Max;
const vector3r kMapUp{0, 0, 1};

struct FixedCoordSystem : ICoordSystem
{
    explicit FixedCoordSystem(float factor) : unit(factor) {}
    const tmmath::SpaceUnit& getUnit() const override { return unit; }
    tmmath::SpaceUnit unit;
};

// A 480 x 854 screen at 240 dots per inch with a 30 degree field of view; one scene unit is 1 mm
// in both the view's coordinate system and the viewport.
struct ViewPortFixture : ::testing::Test
{
    void look(const vector3r& eye, const vector3r& target, const vector3r& up = kMapUp)
    {
        if (!view.isInitialised())
            view.initialise({480, 854}, 240.0f, 30.0f, 0, eye, target, up, &millimetres, false);
        else
            view.setCamera(eye, target, up);
        viewport.updateFromCamera(view, tmmath::IdentityMatrix);
    }

    FixedCoordSystem millimetres{0.001f};
    CView view{nullptr, nullptr, static_cast<ISurfacePresenter*>(nullptr), false};
    CSceneViewPort viewport{1.0f, 96.0f};
};

void expectCorner(const vector2r& expected, const vector2r& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 2e-3f) << what;
    EXPECT_NEAR(expected.y, actual.y, 2e-3f) << what;
}

TEST(SceneViewPort, ConstructionSetsUnitsAndAnIdentityView)
{
    const CSceneViewPort viewport(655360.0f, 96.0f);
    EXPECT_FLOAT_EQ(655.36f, viewport.spaceUnit.factor);
    EXPECT_FLOAT_EQ(1.0f / 655.36f, viewport.spaceUnit.inverse);
    EXPECT_FLOAT_EQ(96.0f * 39.37008f, viewport.screenUnit.inverse);
    EXPECT_FLOAT_EQ(60.0f, viewport.getFieldOfView());
    EXPECT_EQ(2, viewport.getProjectionMode());
    EXPECT_EQ((vector2r{100, 100}), viewport.getScreenSize());
    EXPECT_EQ(tmmath::IdentityMatrix, viewport.getViewProjectionMatrix());
    EXPECT_EQ(tmmath::ZAxis, viewport.getViewRay().origin);
    EXPECT_FALSE(viewport.getUserFlag());

    const CSceneViewPort zero(0.0f, 0.0f);
    EXPECT_EQ(kMax, zero.spaceUnit.inverse);
    EXPECT_EQ(kMax, zero.screenUnit.factor);
    EXPECT_EQ(kMax, zero.mapUnit.inverse);
}

TEST(SceneViewPort, LengthConversions)
{
    CSceneViewPort viewport(655360.0f, 96.0f);
    const float dotsPerMetre = 96.0f * 39.37008f;
    struct Case
    {
        const char* name;
        float got, expected;
    } cases[] = {
        {"screenToMetres", viewport.screenToMetres(dotsPerMetre), 1.0f},
        {"metresToScreen", viewport.metresToScreen(0.0254f), 96.0f},
        {"screenToMillimetres", viewport.screenToMillimetres(96.0f), 25.4f},
        {"millimetresToScreen", viewport.millimetresToScreen(25.4f), 96.0f},
        {"spaceToMetres", viewport.spaceToMetres(2.0f), 1310.72f},
        {"metresToSpace", viewport.metresToSpace(655.36f), 1.0f},
        {"spaceToMetres 2-D", viewport.spaceToMetres(vector2r{1, 3}).y, 1966.08f},
        {"metresToSpace 3-D", viewport.metresToSpace(vector3r{0, 0, 1310.72f}).z, 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, c.got, 1e-4f * c.expected) << c.name;
    viewport.setUserFlag(true);
    EXPECT_TRUE(viewport.getUserFlag());
}

TEST(SceneViewPort, ParametersAndScreenSizeSetTheScreenRecords)
{
    CSceneViewPort viewport(655360.0f, 96.0f);
    viewport.setParameters(0, 50.0f, 160.0f, {300, 200});
    EXPECT_EQ(0, viewport.getProjectionMode());
    EXPECT_FLOAT_EQ(50.0f, viewport.getFieldOfView());
    EXPECT_FLOAT_EQ(160.0f * 39.37008f, viewport.screenUnit.inverse);
    const float expected[4] = {150, 150, 100, 100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i], viewport.getScreenTransform()[i]);
        EXPECT_EQ(expected[i], viewport.screenTransform2[i]);
    }
    viewport.setScreenSize({64, 32});
    EXPECT_EQ((vector2r{64, 32}), viewport.getScreenSize());
    EXPECT_EQ(16.0f, viewport.getScreenTransform()[3]);
}

TEST_F(ViewPortFixture, CameraSetUps)
{
    struct Case
    {
        const char* name;
        vector3r eye, target, up;
        vector2r visible[4];
        vector2r loadingNear[2];
        float viewDirDotZ, tilt;
    } cases[] = {
        {"tilted 45 degrees",
         {0, -100, 100},
         {0, 0, 0},
         kMapUp,
         {{-29.0944f, 73.2051f}, {29.0944f, 73.2051f}, {-16.7977f, -42.265f}, {16.7977f, -42.265f}},
         {{-13.692f, -71.4286f}, {13.692f, -71.4286f}},
         -0.707107f,
         0.785398f},
        {"straight down",
         {0, 0, 500},
         {0, 0, 0},
         {0, 1, 0},
         {{-75.302f, 133.975f}, {75.302f, 133.975f}, {-75.302f, -133.975f}, {75.302f, -133.975f}},
         {{-75.302f, -133.975f}, {75.302f, -133.975f}},
         -1.0f,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        look(c.eye, c.target, c.up);
        for (int i = 0; i < 4; ++i)
            expectCorner(c.visible[i], viewport.getVisibleArea().corners[i], "visible");
        expectCorner(c.loadingNear[0], viewport.getLoadingArea().corners[2], "loading near-left");
        expectCorner(c.loadingNear[1], viewport.getLoadingArea().corners[3], "loading near-right");
        expectCorner(c.visible[0], viewport.getLoadingArea().corners[0], "loading far-left");
        EXPECT_NEAR(c.viewDirDotZ, viewport.getViewDirDotZ(), 1e-5f);
        EXPECT_NEAR(c.tilt, viewport.getTilt(), 1e-3f);
        EXPECT_NEAR(0.0f, tmmath::length(viewport.getLookAtPoint()), 1e-3f);
        EXPECT_NEAR(tmmath::length(c.eye), viewport.getEyeDistance(), 1e-3f);
    }
}

TEST_F(ViewPortFixture, TiltedViewFigures)
{
    look({0, -100, 100}, {0, 0, 0});
    EXPECT_NEAR(141.421f, viewport.getEyeDistance(), 1e-3f);
    EXPECT_NEAR(-60.9707f, viewport.nearPoint.y, 1e-3f);
    EXPECT_NEAR(60.9707f, viewport.nearPoint.z, 1e-3f);
    EXPECT_NEAR(0.838527f, viewport.getScale(), 1e-5f);
    EXPECT_NEAR(240.0f * 39.37008f / 0.838527f, viewport.mapToScreen(1.0f), 0.05f);
    EXPECT_NEAR(1.0f, viewport.screenToMap(viewport.mapToScreen(1.0f)), 1e-5f);
    // The screen's y grows towards the viewer on the map.
    const vector3r y = viewport.getScreenYAxis();
    EXPECT_LT(y.y, 0.0f);
    EXPECT_NEAR(0.0f, viewport.getScreenYDotX(), 1e-6f);
    EXPECT_NEAR(1.0f, viewport.getScreenXAxis().x, 1e-6f);

    const auto centimetres = viewport.getVisibleAreaInCentimetres();
    EXPECT_NEAR(-2.90944f, centimetres.corners[0].x, 1e-4f);
    EXPECT_NEAR(7.32051f, centimetres.bounds.maxY, 1e-4f);
    const auto metres = viewport.spaceTrapeziumToMetres(viewport.getVisibleArea());
    EXPECT_NEAR(-0.0422650f, metres.bounds.minY, 1e-6f);
}

TEST_F(ViewPortFixture, TopEdgeAboveTheHorizonTakesTheFarCornersFromTheFarPlane)
{
    look({0, -1000, 50}, {0, 0, 0});
    EXPECT_NEAR(-542.531f, viewport.getVisibleArea().corners[0].y, 0.05f);
    EXPECT_NEAR(-542.531f, viewport.getVisibleArea().corners[1].y, 0.05f);
}

TEST_F(ViewPortFixture, EyeOnOrBelowTheMapZeroesTheFiguresAndKeepsTheAreas)
{
    look({0, -100, 100}, {0, 0, 0});
    const auto visible = viewport.getVisibleArea();
    const auto loading = viewport.getLoadingArea();
    const vector3r lookAt = viewport.getLookAtPoint();
    for (const vector3r eye : {vector3r{0, -100, 0}, vector3r{0, -100, -20}}) {
        look(eye, {0, 100, -10});
        EXPECT_EQ(0.0f, viewport.getScale());
        EXPECT_EQ(0.0f, viewport.getTilt());
        EXPECT_EQ(0.0f, viewport.getViewDirDotZ());
        EXPECT_EQ(0.0f, viewport.getEyeDistance());
        EXPECT_EQ(0.0f, viewport.getLookAtDistance());
        EXPECT_EQ(visible.bounds, viewport.getVisibleArea().bounds);
        EXPECT_EQ(loading.bounds, viewport.getLoadingArea().bounds);
        EXPECT_EQ(lookAt, viewport.getLookAtPoint());
    }
}

TEST_F(ViewPortFixture, ProjectionToTheScreen)
{
    look({0, -100, 100}, {0, 0, 0});
    vector2r screen;
    EXPECT_EQ(0, viewport.projectToScreen({0, 0, 0}, screen));
    EXPECT_NEAR(240.0f, screen.x, 1e-3f);
    EXPECT_NEAR(427.0f, screen.y, 1e-3f);
    EXPECT_EQ(1, viewport.projectToScreen({1000, 0, 0}, screen));
    EXPECT_EQ(2, viewport.projectToScreen({0, -200, 200}, screen)) << "behind the camera";
    // On the camera plane: reported as not showable, pushed towards the look-at point.
    EXPECT_EQ(2, viewport.projectToScreen({10, -100, 100}, screen));
    EXPECT_GT(screen.x, 240.0f);
    EXPECT_FALSE(std::isinf(screen.x));

    float clip[4];
    viewport.transformToClip({0, 0, 0}, clip);
    EXPECT_NEAR(141.421f, clip[3], 1e-3f);
    EXPECT_NEAR(0.0f, clip[0], 1e-4f);
}

TEST_F(ViewPortFixture, ScreenPointsBackToTheMap)
{
    look({0, -100, 100}, {0, 0, 0});
    const vector3r centre = viewport.screenToMapPlane({240, 427});
    EXPECT_NEAR(0.0f, tmmath::length(centre - viewport.getLookAtPoint()), 1e-3f);
    const vector3r corner = viewport.screenToMapPlane({0, 0});
    EXPECT_NEAR(viewport.getVisibleArea().corners[0].x, corner.x, 1e-3f);
    EXPECT_NEAR(viewport.getVisibleArea().corners[0].y, corner.y, 1e-3f);

    vector3r at{7, 7, 7};
    EXPECT_FALSE(viewport.screenToPlaneAtHeight({240, 427}, 10.0f, at));
    EXPECT_NEAR(10.0f, at.z, 1e-3f);
    EXPECT_TRUE(viewport.screenToPlaneAtHeight({240, 427}, 500.0f, at)) << "the plane lies behind the ray";

    const tmmath::ray3r ray = viewport.screenToRay({240, 427});
    EXPECT_NEAR(0.0f, ray.origin.x, 1e-4f);
    EXPECT_LT(ray.direction.z, 0.0f);
}

TEST_F(ViewPortFixture, AViewAlongTheMapFindsNoMapPoint)
{
    CViewProjection projection;
    projection.set({480, 854}, 240.0f, 30.0f, 1.0f, 100.0f, 0, 10.0f, false);
    // Looking along +y from 10 units up; the ray through the middle of the screen stays level.
    viewport.setParameters(0, 30.0f, 240.0f, {480, 854});
    viewport.setProjectionAndCamera({{0, 0, 10}, {0, 10, 10}, kMapUp}, projection);
    EXPECT_EQ(0.0f, viewport.getScale());
    const tmmath::ray3r ray = viewport.screenToRay({240, 427});
    if (ray.direction.z == 0.0f) {
        EXPECT_EQ((vector3r{kMax, kMax, 0}), viewport.screenToMapPlane({240, 427}));
        vector3r untouched{1, 2, 3};
        EXPECT_TRUE(viewport.screenToPlaneAtHeight({240, 427}, 0.0f, untouched));
        EXPECT_EQ((vector3r{1, 2, 3}), untouched);
    }
}

TEST_F(ViewPortFixture, CoordinateSystemUnitsScaleTheScene)
{
    FixedCoordSystem centimetres(0.01f);
    view.initialise({480, 854}, 240.0f, 30.0f, 0, {0, -100, 100}, {0, 0, 0}, kMapUp, &centimetres, false);
    viewport.updateFromCamera(view, tmmath::IdentityMatrix);
    EXPECT_FLOAT_EQ(10.0f, viewport.transformation[0]);
    EXPECT_FLOAT_EQ(10.0f, viewport.transformation[10]);
    EXPECT_FLOAT_EQ(0.1f, viewport.getInverseTransformation()[5]);
    EXPECT_NEAR(1000.0f, viewport.eye.z, 1e-2f);

    // The same ratio from a unit size given directly.
    CSceneViewPort direct(1.0f, 96.0f);
    direct.updateFromSpaceUnit(10.0f, view.getProjection(), view.getCamera(), tmmath::IdentityMatrix);
    EXPECT_FLOAT_EQ(10.0f, direct.transformation[0]);
    direct.updateFromSpaceUnit(1.0f, view.getProjection(), view.getCamera(), tmmath::IdentityMatrix);
    EXPECT_EQ(tmmath::IdentityMatrix, direct.transformation);
}

TEST(ViewGeometry, SingularMatricesInvertToLargeValuesNotErrors)
{
    tmmath::matrix4r m = tmmath::IdentityMatrix;
    m[0] = 2.0f;
    m[13] = 5.0f;
    const tmmath::matrix4r i = tmmath::inverse(m);
    EXPECT_FLOAT_EQ(0.5f, i[0]);
    EXPECT_FLOAT_EQ(-5.0f, i[13]);
    EXPECT_EQ(tmmath::IdentityMatrix, m * i);

    tmmath::matrix4r singular = tmmath::IdentityMatrix;
    singular[5] = 0.0f;
    const tmmath::matrix4r s = tmmath::inverse(singular);
    EXPECT_EQ(kMax, s[5]) << "the adjugate scaled by Max";
    EXPECT_EQ(0.0f, s[0]);
    const tmmath::matrix4r zero{};
    for (float v : tmmath::inverse(zero).m)
        EXPECT_FALSE(std::isnan(v));

    EXPECT_EQ((vector3r{0, 0, 0}), tmmath::normalise({0, 0, 0}));
    EXPECT_EQ((vector3r{0, 0, 1}), tmmath::normalise({0, 0, 5}));
}

} // namespace

// The clearance is the height of the near face's lower edge. Tilted by 45 degrees, the near face
// stands 55.19 from the eye around the near point (0, -60.97, 60.97) and reaches 15 degrees
// either way: its lower edge is 55.19 tan 15 sin 45 = 10.46 lower. Looking straight down the
// whole near face is at the near point's height.
TEST_F(ViewPortFixture, TheViewClearanceIsTheLowestHeightOfTheNearFace)
{
    look({0, -100, 100}, {0, 0, 0});
    EXPECT_NEAR(60.9707f, viewport.nearPoint.z, 1e-3f);
    EXPECT_NEAR(50.5128f, viewport.getViewClearance(), 1e-3f);
    look({0, 0, 500}, {0, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(357.143f, viewport.nearPoint.z, 1e-3f);
    EXPECT_NEAR(357.143f, viewport.getViewClearance(), 1e-3f);
}
