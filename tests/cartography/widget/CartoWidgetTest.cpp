#include "cartography/widget/CartoWidget.h"

#include "tests/support/cartography/FakeCartoMapSource.h"
#include "tests/support/cartography/FakeDisplay.h"
#include "tests/support/cartography/FakeIndoor.h"
#include "tests/support/cartography/FakeInputDevices.h"

#include "cartography/edges/CartoEdges.h"
#include "core/common/ICartoData.h"
#include "core/common/IGeocoder.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/SpatialObject.h"
#include "ui/framework/SimpleButton.h"
#include "cartography/widget/TargetCross.h"
#include "ui/widgets/GraphicsAdvButtonPrimitive.h"
#include "ui/widgets/IndoorElevatorWidget.h"

#include "tests/engine/render/RenderTestSupport.h"

#include "carto/input/Controllers.h"
#include "carto/layers/LayerProxies.h"
#include "carto/view/Carto.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"
#include "carto/view/Viewport.h"
#include "engine/data/DataSourceManager.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// The map screen as far as the widget calls it: it records "EventIdentify".
class RecordingFrame : public QObject
{
    Q_OBJECT
public:
    int identified = 0;
    Carto::Point2d<int> screenPoint{0, 0};
    System::MapPoint mapPoint;
    QList<Cartography::IdentifiedE3DObject> objects;
    int calloutsAfterMove = 0;

    Q_INVOKABLE void EventIdentify(Cartography::ScreenPointQueued screen, Cartography::MapPointQueued map,
                                   Cartography::IdentifiedE3DObjectsListQueued found)
    {
        ++identified;
        screenPoint = screen;
        mapPoint = map;
        objects = found;
    }
    Q_INVOKABLE void ShowCalloutAfterMoveToObjectCallback() { ++calloutsAfterMove; }
};

CartoTest::DemoCityMap& DemoCity()
{
    static CartoTest::DemoCityMap city;
    return city;
}

struct WidgetClock
{
    std::int64_t now = 100000;
};

// A map widget over the demo city in a scene, 480 x 320, with the map source and a 160-dpi
// display registered.
struct CartoWidgetFixture : ::testing::Test
{
    WidgetClock time;
    CartographyTest::FakeCartoMapSource* source = new CartographyTest::FakeCartoMapSource(&DemoCity());
    boost::shared_ptr<System::ComponentHolder> sourceHolder = System::MakeComponentHolder(source);
    boost::shared_ptr<System::ComponentHolder> display =
        System::MakeComponentHolder(new CartographyTest::FakeDisplay(160.0f));
    RecordingFrame frame;
    QGraphicsScene scene;
    Cartography::CartoWidget* widget =
        new Cartography::CartoWidget(&frame, [this] { return time.now; });

    CartoWidgetFixture()
    {
        scene.addItem(widget);
        widget->resize(480, 320);
    }

    void Open(int projection = 2)
    {
        Cartography::CartoWidgetBase::StartRecord start;
        start.projection = projection;
        widget->Init(start);
        widget->CreateMapView();
        ASSERT_NE(widget->Viewport(), nullptr);
    }
    Carto::Navigator& Navigator() { return dynamic_cast<Carto::Navigator&>(widget->Viewport()->navigator()); }
    // Where the running motion ends; the position itself when none runs.
    Carto::MapPosition MotionEnd()
    {
        const auto controller = Navigator().running_controller();
        return controller ? controller->position_at(controller->duration()) : Navigator().position();
    }
    void SetPosition(const Carto::MapPosition& p) { Navigator().set_position(p, false); }
    QImage Render()
    {
        QImage image(480, 320, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 480, 320), QRectF(0, 0, 480, 320));
        return image;
    }
    // The scene once everything in view has loaded.
    QImage LoadedFrame()
    {
        Carto::Viewport& viewport = *widget->Viewport();
        Carto::ICartoPrivate& carto = *viewport.carto()->impl();
        Render();
        carto.data_source_manager().perform_synchronized_loading(carto.scene_of(viewport));
        Render();
        return Render();
    }
    void Key(int key, const QString& text, bool press = true)
    {
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, text);
        press ? widget->HandleKeyPress(&event) : widget->HandleKeyRelease(&event);
    }
};

TEST_F(CartoWidgetFixture, WithoutMapViewEverythingAnswersEmpty)
{
    EXPECT_EQ(widget->GetMapPosition(), (Carto::MapPosition{0, 0, 0, 0.0f, 0.0f}));
    EXPECT_EQ(widget->GetViewportSize(), QSize(0, 0));
    for (const System::MapPoint& p : widget->GetVisibleArea())
        EXPECT_EQ(p, (System::MapPoint{0, 0, 0}));
    EXPECT_EQ(widget->GetProjection(), 2);
    Cartography::CartoWidgetBase::StartRecord start;
    start.projection = 3;
    widget->Init(start);
    EXPECT_EQ(widget->GetProjection(), 3);
    widget->setProperty("zoomAnimationSec", -1.0f);
    EXPECT_EQ(widget->property("zoomAnimationSec").toFloat(), 0.0f);
    widget->Deinit();
    widget->Deinit();
    widget->CreateMapView(); // after Deinit: nothing
    EXPECT_FALSE(widget->HasMapView());
    // Moves and keys without a view do nothing.
    widget->ZoomInStep();
    Key(Qt::Key_Up, QString());
}

TEST_F(CartoWidgetFixture, NoMapSourceGivesNoMapView)
{
    sourceHolder.reset();
    widget->Init({});
    widget->CreateMapView();
    EXPECT_FALSE(widget->HasMapView());
}

TEST_F(CartoWidgetFixture, FirstViewShowsTheWholeMapOrTheStartPosition)
{
    Open();
    const Carto::Box<int>& box = widget->Viewport()->map_bounds();
    const Carto::MapPosition first = widget->GetMapPosition();
    EXPECT_EQ(first.x, int((std::int64_t(box.x1) + box.x2) / 2));
    EXPECT_EQ(first.y, int((std::int64_t(box.y1) + box.y2) / 2));
    EXPECT_EQ(first.z, 0);
    EXPECT_EQ(first.angle, 0.0f);
    EXPECT_GE(first.scale, widget->GetMinScale());
    EXPECT_LE(first.scale, widget->GetMaxScale());
    EXPECT_EQ(widget->GetViewportSize(), QSize(480, 320));
    // A second CreateMapView changes nothing.
    QObject* view = widget->MapView();
    widget->CreateMapView();
    EXPECT_EQ(widget->MapView(), view);

    // A new Init drops the view; the next one starts where the record says.
    Cartography::CartoWidgetBase::StartRecord start;
    start.start = Carto::MapPosition{first.x + 1000, first.y - 1000, 0, 3000.0f, 0.5f};
    widget->Init(start);
    EXPECT_FALSE(widget->HasMapView());
    widget->CreateMapView();
    EXPECT_EQ(widget->GetMapPosition(), *start.start);
}

TEST_F(CartoWidgetFixture, PerspectiveViewportIsProjectionThree)
{
    Open(3);
    EXPECT_EQ(widget->GetProjection(), 3);
    widget->SetProjection(2);
    EXPECT_EQ(widget->GetProjection(), 2);
    EXPECT_EQ(widget->Viewport()->projection_kind(), 0);
}

TEST_F(CartoWidgetFixture, FlyToJumpsStoresOrAnimates)
{
    Open();
    const Carto::MapPosition start{widget->GetMapPosition().x, widget->GetMapPosition().y, 0, 4000.0f, 0.0f};
    SetPosition(start);
    int done = 0;
    // To the current position, animated: a jump whose callback runs before FlyTo returns.
    widget->FlyTo(start, {200, 0, {}, boost::none}, false, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(widget->IsMovementRunning());
    // Animation 150 moves nothing and runs nothing.
    Carto::MapPosition far = start;
    far.x += 100000;
    widget->FlyTo(far, {150, 0, {}, boost::none}, false, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(widget->GetMapPosition(), start);

    struct Case
    {
        Carto::MapPosition target;
        bool parabolic;
        std::uint32_t duration; // 0: not checked
    };
    // One screen width at 1:4000 on 160 dpi, in map units (centimetres).
    const int width = int(480.0 * 2.54 / 160.0 * 4000.0);
    const Case cases[] = {
        {{start.x + width, start.y, 0, 4000.0f, 0.0f}, false, 0},
        {{start.x, start.y, 0, 4000.0f, 3.1415927f}, false, 1000},
        {{start.x + 3 * width + width / 5, start.y, 0, 4000.0f, 0.0f}, true, 0},
        {{start.x, start.y, 0, 4000.0f * 6.0f, 0.0f}, true, 0},
    };
    for (const Case& c : cases) {
        SetPosition(start);
        widget->FlyTo(c.target, {200, 0, {}, boost::none}, false, {});
        const auto controller = Navigator().running_controller();
        ASSERT_TRUE(controller);
        EXPECT_EQ(bool(boost::dynamic_pointer_cast<Carto::ParabolicNavigationController>(controller)), c.parabolic);
        if (!c.parabolic) {
            EXPECT_GE(controller->duration(), 400u);
            EXPECT_LE(controller->duration(), 2000u);
        }
        if (c.duration)
            EXPECT_EQ(controller->duration(), c.duration);
        EXPECT_EQ(MotionEnd().x, c.target.x);
    }
    // While a motion runs, a skipping FlyTo does nothing at all.
    widget->FlyTo(start, {100, 0, {}, boost::none}, true, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(widget->IsMovementRunning());
    // The end of the motion runs the completion of the animated move once, although it replaced
    // a running move.
    widget->FlyTo(far, {200, 0, {}, boost::none}, false, [&done] { ++done; });
    widget->StopMovement();
    EXPECT_EQ(done, 2);
}

TEST_F(CartoWidgetFixture, ZoomStepsStayInsideTheScaleRange)
{
    Open();
    Carto::MapPosition p = widget->GetMapPosition();
    p.scale = widget->GetMinScale();
    SetPosition(p);
    widget->ZoomInStep();
    EXPECT_FALSE(widget->IsMovementRunning());
    widget->ZoomOutStep();
    EXPECT_FLOAT_EQ(MotionEnd().scale, 2.0f * widget->GetMinScale());
    p.scale = widget->GetMaxScale();
    SetPosition(p);
    widget->ZoomOutStep();
    EXPECT_FALSE(widget->IsMovementRunning());

    // With a zoom centre and no point, the centre's map point keeps its screen point.
    p.scale = 8000.0f;
    SetPosition(p);
    const System::MapPoint centre{p.x + 20000, p.y + 10000, 0};
    widget->SetZoomCenter(centre);
    const Carto::IScreenCoordinates& coordinates = widget->Viewport()->screen_coordinates();
    const Carto::Point2d<int> before = coordinates.map_to_screen({centre.x, centre.y, 0});
    widget->ZoomBy(boost::none, 0.5f);
    const Carto::Point2d<int> after = coordinates.map_to_screen(MotionEnd(), {centre.x, centre.y, 0});
    EXPECT_NEAR(after.x, before.x, 1);
    EXPECT_NEAR(after.y, before.y, 1);
}

TEST_F(CartoWidgetFixture, ScalesForZoomModesAndPoints)
{
    Open();
    const Carto::MapPosition hint = widget->GetMapPosition();
    const float min = widget->GetMinScale(), max = widget->GetMaxScale();
    const struct
    {
        int mode;
        float scale;
    } cases[] = {{0, min}, {3, 3800.0f}, {4, 4200.0f}, {5, 8000.0f}, {6, max + (4000.0f - max) * 0.65f},
                 {7, min}, {8, std::max(min, 2420.0f)}, {9, min}, {-1, min}, {10, min}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(widget->FlyScale(c.mode, hint, {}), c.scale) << c.mode;
    // Objects without geometry keep the scale instead of zooming out.
    EXPECT_FLOAT_EQ(widget->FitScaleForObjects(hint, {System::IActiveObjectPtr()}), std::max(hint.scale, min));

    // No points, mode 0, no minimum, at 5000: no enlargement.
    const Carto::MapPosition at5000{hint.x, hint.y, 0, 5000.0f, 0.0f};
    ASSERT_LT(min, 5000.0f);
    EXPECT_FLOAT_EQ(widget->ScaleToShowPoints(at5000, {}, 0, boost::none), 5000.0f);
    EXPECT_FLOAT_EQ(widget->ScaleToShowPoints(at5000, {}, 0, 6000.0f), 6000.0f * 1.3f);

    // Showing points turns the map to the azimuth given (a jump here), else keeps the angle.
    widget->ShowPoints({}, 0, at5000, 100, boost::none, false, 1.25f);
    EXPECT_EQ(widget->GetMapPosition().angle, 1.25f);
    EXPECT_EQ(widget->GetMapPosition().scale, 5000.0f);
    widget->ShowPoints({}, 0, {hint.x, hint.y, 0, 5000.0f, 0.5f}, 100, boost::none, false);
    EXPECT_EQ(widget->GetMapPosition().angle, 0.5f);
}

TEST_F(CartoWidgetFixture, ArrowKeysShiftAlongTheScreen)
{
    Open();
    const Carto::MapPosition start{widget->GetMapPosition().x, widget->GetMapPosition().y, 0, 2000.0f, 0.0f};
    SetPosition(start);
    Key(Qt::Key_Up, QString());
    // 2.5 mm of screen at 1:2000 is 5 m: 500 map units, plus a half.
    EXPECT_EQ(widget->GetMapPosition().y, start.y + 500);
    EXPECT_EQ(widget->GetMapPosition().x, start.x);

    Carto::MapPosition turned = start;
    turned.angle = 3.1415927f / 2;
    SetPosition(turned);
    time.now += 1000;
    Key(Qt::Key_W, QStringLiteral("w"));
    EXPECT_LT(widget->GetMapPosition().x, start.x);
    EXPECT_NEAR(widget->GetMapPosition().y, start.y, 1);

    // "Z" three times, slowly: 4.5 degrees down.
    SetPosition(start);
    for (int i = 0; i < 3; ++i) {
        time.now += 1000;
        Key(Qt::Key_Z, QStringLiteral("z"));
    }
    EXPECT_NEAR(widget->GetMapPosition().angle, -3 * 0.02617994f, 1e-6);
    // "X" flies north up (a turn under 7.5 degrees would jump).
    turned = start;
    turned.angle = 1.0f;
    SetPosition(turned);
    Key(Qt::Key_X, QStringLiteral("x"));
    EXPECT_TRUE(widget->IsMovementRunning());
    EXPECT_NEAR(MotionEnd().angle, 0.0f, 1e-6);
}

TEST_F(CartoWidgetFixture, ZoomKeysStepOnShortPress)
{
    Open();
    Carto::MapPosition p = widget->GetMapPosition();
    p.scale = 8000.0f;
    SetPosition(p);
    Key(Qt::Key_Plus, QStringLiteral("+"));
    EXPECT_FALSE(widget->IsMovementRunning());
    Key(Qt::Key_Plus, QStringLiteral("+"), false);
    EXPECT_FLOAT_EQ(MotionEnd().scale, 4000.0f);
    widget->StopMovement();
    SetPosition(p);
    Key(Qt::Key_K, QStringLiteral("k"));
    Key(Qt::Key_K, QStringLiteral("k"), false);
    EXPECT_FLOAT_EQ(MotionEnd().scale, 16000.0f);
}

TEST_F(CartoWidgetFixture, TapReachesTheFrameQueuedWithTheObjectsFound)
{
    Open();
    // The middle of a building of the demo city, in view.
    const auto buildings = widget->Viewport()->carto()->layer_by_name(L"buildings");
    ASSERT_TRUE(buildings);
    const Carto::GeometryPtr shape = buildings->geometry({1});
    ASSERT_TRUE(shape);
    Carto::MapPosition p{shape->center().x, shape->center().y, 0, 1500.0f, 0.0f};
    SetPosition(p);
    LoadedFrame();
    const Carto::IScreenCoordinates& coordinates = widget->Viewport()->screen_coordinates();
    const Carto::Point2d<int> pixel = coordinates.map_to_screen(shape->center());
    widget->IdentifyAt(pixel);
    EXPECT_EQ(frame.identified, 0); // queued
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.identified, 1);
    EXPECT_EQ(frame.screenPoint, pixel);
    const Carto::Point2d<int> ground = coordinates.screen_to_map(pixel);
    EXPECT_EQ(frame.mapPoint, (System::MapPoint{ground.x, ground.y, 0}));
    EXPECT_EQ(frame.mapPoint.z, 0);
    ASSERT_FALSE(frame.objects.isEmpty());
    EXPECT_EQ(frame.objects.front().key.layer_id, buildings->id());
}

TEST_F(CartoWidgetFixture, MoveToObjectShowsNoCalloutAfterAUserMove)
{
    Open();
    const Carto::MapPosition p = widget->GetMapPosition();
    Cartography::CalloutData data;
    data.point = {p.x + 5000, p.y, 0};
    widget->MoveToObjectAndShowCallout(data, {100, 0, {}, boost::none});
    EXPECT_EQ(frame.calloutsAfterMove, 1);
    widget->NotifyMapMoved(); // the finger moved before the frame asked
    widget->ShowPendingCallout();
    EXPECT_FALSE(widget->HasCallouts());
    // Nothing open: CloseOverlays reports nothing.
    EXPECT_FALSE(widget->CloseOverlays());
    const Cartography::CalloutData empty = widget->GetCalloutData();
    EXPECT_TRUE(empty.keys.isEmpty());
    EXPECT_FALSE(empty.point.IsValid());
    EXPECT_FALSE(empty.object);
}

TEST_F(CartoWidgetFixture, PropertiesWriteOneFieldOfThePosition)
{
    Open();
    const Carto::MapPosition before = widget->GetMapPosition();
    widget->setProperty("MapPositionX", 12.7);
    EXPECT_EQ(widget->GetMapPosition().x, 12);
    widget->setProperty("MapPositionScale", 5000.0);
    const Carto::MapPosition after = widget->GetMapPosition();
    EXPECT_EQ(after.scale, 5000.0f);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.angle, before.angle);
    EXPECT_EQ(widget->property("MapPositionY").toDouble(), double(before.y));
    // Padding with not all sides negative is used as it stands.
    widget->setProperty("calloutPadding", QVariant::fromValue(QMargins(-1, -1, -1, 0)));
    EXPECT_EQ(widget->CalloutPadding(), QMargins(-1, -1, -1, 0));
    widget->setProperty("calloutPadding", QVariant::fromValue(QMargins(-1, -1, -1, -1)));
    EXPECT_EQ(widget->CalloutPadding(), QMargins(24, 16, 24, 16));
}

TEST_F(CartoWidgetFixture, StyleFileByDensityProjectionAndTraffic)
{
    auto* screen = new CartographyTest::FakeDisplay(160.0f);
    display = System::MakeComponentHolder(screen);
    const struct
    {
        float dpi;
        std::set<std::string> files;
        int traffic;
        int projection;
        const char* name;
    } cases[] = {
        {155.0f, {}, 0, 2, "2dLD.style"},
        {155.5f, {}, 0, 2, "2d.style"},
        {240.0f, {"3dUD.style"}, 0, 2, "2dUD.style"},
        {240.0f, {}, 0, 2, "2d.style"},
        {420.0f, {}, 0, 2, "2dHD.style"},
        {420.0f, {"3dSHD.style"}, 0, 2, "2dSHD.style"},
        {300.0f, {}, 1, 3, "3dHD.traffic.style"},
        {120.0f, {}, 1, 2, "2dLD.traffic.style"},
    };
    for (const auto& c : cases) {
        screen->dpi = c.dpi;
        source->files = c.files;
        EXPECT_EQ(widget->StyleFileName(c.traffic, c.projection, true), c.name) << c.dpi;
    }
    // The demo city's folder has no density variant: the plain name after a warning.
    source->files = boost::none;
    screen->dpi = 320.0f;
    EXPECT_EQ(widget->FindBestStyleXml(source->GetFolder("map3d_style"), 0, 2), "2d.style");
    EXPECT_EQ(widget->FindBestStyleXml(nullptr, 1, 3), "3d.traffic.style");
    // Without a display: 250 dpi.
    display.reset();
    EXPECT_EQ(widget->EffectiveDpi(), 250.0f);
}

TEST_F(CartoWidgetFixture, MouseDragPansAndWheelZooms)
{
    Open();
    Carto::MapPosition p = widget->GetMapPosition();
    p.scale = 8000.0f;
    SetPosition(p);
    const auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setPos(at);
        event.setButton(Qt::LeftButton);
        event.setButtons(buttons);
        QCoreApplication::sendEvent(&scene, &event);
    };
    send(QEvent::GraphicsSceneMousePress, {240, 160}, Qt::LeftButton);
    for (int x = 230; x >= 140; x -= 10)
        send(QEvent::GraphicsSceneMouseMove, {qreal(x), 160}, Qt::LeftButton);
    // Dragged leftwards: the map shows what lay to the right.
    EXPECT_GT(widget->GetMapPosition().x, p.x);
    send(QEvent::GraphicsSceneMouseRelease, {140, 160}, Qt::NoButton);
    widget->StopMovement();

    const Carto::MapPosition dragged = widget->GetMapPosition();
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setScenePos({240, 160});
    wheel.setPos({240, 160});
    wheel.setDelta(120);
    wheel.setOrientation(Qt::Vertical);
    QCoreApplication::sendEvent(&scene, &wheel);
    EXPECT_LT(MotionEnd().scale, dragged.scale);
}

TEST_F(CartoWidgetFixture, DemoCityInTheWidgetMatchesItsPicture)
{
    Open();
    // The middle of the city, closer than the whole map, turned a little by two "C" presses.
    Carto::MapPosition p = widget->GetMapPosition();
    p.scale /= 3;
    SetPosition(p);
    Key(Qt::Key_C, QStringLiteral("c"));
    time.now += 1000;
    Key(Qt::Key_C, QStringLiteral("c"));
    const QImage image = LoadedFrame();
    EXPECT_EQ(rendertest::compareImageFile(
                  image, QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/cartography/widget/golden/demo_city/expected.png"),
                  QCoreApplication::applicationDirPath() + "/cartography_widget_demo_city")
                  .toStdString(),
              "");
}

// A phone with a touch screen and the edge registry.
struct TouchWidgetFixture : CartoWidgetFixture
{
    boost::shared_ptr<System::ComponentHolder> devices =
        System::MakeComponentHolder(new CartographyTest::FakeInputDevices(true));
    boost::shared_ptr<System::ComponentHolder> edges = System::MakeComponentHolder(new Cartography::CartoEdges);
};

TEST_F(TouchWidgetFixture, ControlsOnTheEdgesComeAndGoWithInit)
{
    Open();
    ASSERT_TRUE(widget->EdgesContainer());
    EXPECT_EQ(widget->EdgesContainer()->parentItem(), widget);
    ASSERT_TRUE(widget->GetZoomPanel());
    EXPECT_EQ(widget->RightEdgeIds().size(), 1);
    // Main menu and action buttons on the top edge.
    EXPECT_EQ(widget->TopEdgeIds().size(), 2);
    EXPECT_TRUE(widget->EdgesContainer()->GetBar(0)->isVisible());
    // The edges cover the map view.
    EXPECT_EQ(widget->EdgesContainer()->geometry(), QRectF(0, 0, 480, 320));

    // At the smallest scale zooming in is off, at the largest zooming out; between, both are on.
    const struct
    {
        float scale;
        bool in;
        bool out;
    } cases[] = {{widget->GetMinScale(), false, true}, {widget->GetMaxScale(), true, false}, {5000.0f, true, true}};
    for (const auto& c : cases) {
        Carto::MapPosition p = widget->GetMapPosition();
        p.scale = c.scale;
        SetPosition(p);
        widget->NotifyPositionTrackers(false);
        EXPECT_EQ(widget->GetZoomPanel()->ZoomInButton()->isEnabled(), c.in) << c.scale;
        EXPECT_EQ(widget->GetZoomPanel()->ZoomOutButton()->isEnabled(), c.out) << c.scale;
    }
    // The zoom-in button steps in.
    emit widget->GetZoomPanel()->SignalZoomPressed(Cartography::ZoomPanel::ZoomIn);
    emit widget->GetZoomPanel()->SignalZoomReleased(Cartography::ZoomPanel::ZoomIn);
    EXPECT_FLOAT_EQ(MotionEnd().scale, 2500.0f);

    QPointer<Cartography::ZoomPanel> panel = widget->GetZoomPanel();
    widget->Deinit();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(widget->RightEdgeIds().isEmpty());
    EXPECT_TRUE(widget->TopEdgeIds().isEmpty());
}

TEST_F(CartoWidgetFixture, KeyboardPhoneHasNoTouchControls)
{
    auto edges = System::MakeComponentHolder(new Cartography::CartoEdges);
    Open();
    ASSERT_TRUE(widget->EdgesContainer());
    EXPECT_FALSE(widget->GetZoomPanel());
    EXPECT_TRUE(widget->TopEdgeIds().isEmpty());
    EXPECT_FALSE(widget->EdgesContainer()->GetBar(0)->isVisible());
    widget->Deinit();
}

TEST_F(TouchWidgetFixture, CrossShowsOnRequestCentredAndHidesOnTouch)
{
    // Made on a touch phone: hidden.
    Cartography::CartoWidget phone(&frame);
    TargetCross* cross = phone.GetTargetCross();
    ASSERT_TRUE(cross);
    EXPECT_FALSE(cross->isVisible());
    phone.resize(480, 800);
    cross->resize(21, 21);
    phone.ShowTargetCross(true);
    EXPECT_TRUE(cross->isVisible());
    EXPECT_EQ(cross->pos(), QPointF(230, 390));
    EXPECT_EQ(phone.TargetCrossPoint(), (Carto::Point2d<int>{241, 401}));
    // A touch on the map hides it.
    Open();
    widget->ShowTargetCross(true);
    ASSERT_TRUE(widget->GetTargetCross()->isVisible());
    emit static_cast<Carto::CartoGraphicsWidget*>(widget->MapView())->touched();
    EXPECT_FALSE(widget->GetTargetCross()->isVisible());
}

TEST_F(CartoWidgetFixture, SelectionKeyIdentifiesOnShortPressAndOpensNothingAfterALongOne)
{
    Open();
    EXPECT_TRUE(widget->GetTargetCross()->isVisible()); // a keyboard phone shows the cross
    const Carto::Point2d<int> cross = widget->TargetCrossPoint();
    Key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(widget->KeyboardSelectPoint(), cross);
    Key(Qt::Key_Return, QStringLiteral("\r"), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.identified, 1);
    EXPECT_EQ(frame.screenPoint, cross);

    // Held through both timeouts: the long press completes, and the release identifies nothing.
    Key(Qt::Key_Return, QStringLiteral("\r"));
    QMetaObject::invokeMethod(widget, "OnKeyboardLongTouchTimerSlot");
    EXPECT_TRUE(widget->LongPressAnimation()->isVisible());
    QMetaObject::invokeMethod(widget, "OnKeyboardLongTouchTimerSlot");
    EXPECT_FALSE(widget->LongPressAnimation()->isVisible());
    EXPECT_FALSE(widget->KeyboardSelectPoint().x != 2147483647);
    Key(Qt::Key_Return, QStringLiteral("\r"), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.identified, 1);
}

// The city map data's coordinate conversion: a degree is 1000 map units; points beyond 100
// degrees fail.
class LinearCartoData : public System::QZComponentBase, public Cartography::ICartoData
{
public:
    LinearCartoData() : QZComponentBase("LinearCartoData") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoData>(this);
    }
    Core::GeoPoint MapToGeo(const System::MapPoint& point) override
    {
        return {point.x / 1000.0, point.y / 1000.0};
    }
    bool ReadStyleFile(const std::string&, std::vector<char>&) override { return false; }
    System::MapPoint GeoToMapPoint(double longitude, double latitude) override
    {
        if (!std::isfinite(longitude) || !std::isfinite(latitude) || std::fabs(longitude) > 100 ||
            std::fabs(latitude) > 100)
            return {};
        return {int(longitude * 1000), int(latitude * 1000), 0};
    }
    // The city lies east of x = 0.
    bool IsPointInCity(const System::MapPoint& point) override { return point.IsValid() && point.x >= 0; }
};

// A place on the map.
class PlaceObject : public System::ActiveObject<System::IActiveObject>
{
public:
    explicit PlaceObject(const System::MapPoint& point) : point_(point) {}
    System::ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return {}; }
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override
    {
        return boost::make_shared<System::SpatialObject>(point_.x, point_.y);
    }

private:
    System::MapPoint point_;
};

// The geocoder names every point with a place there.
class PlaceGeocoder : public System::QZComponentBase, public Cartography::IGeocoder
{
public:
    PlaceGeocoder() : QZComponentBase("PlaceGeocoder") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IGeocoder>(this);
    }
    System::IActiveObjectPtr GeocodePoint(const System::MapPoint& point, int kind, const boost::optional<int>&,
                                          const boost::optional<int>&, int radius) override
    {
        asked.push_back({point, kind, radius});
        return boost::make_shared<PlaceObject>(point);
    }
    struct Ask
    {
        System::MapPoint point;
        int kind;
        int scale;
    };
    std::vector<Ask> asked;
};

// The map widget with a point menu that records its entries.
class MenuWidget : public Cartography::CartoWidget, public Cartography::IPointContextMenu
{
public:
    explicit MenuWidget(QObject* frame) : CartoWidget(frame) {}
    Cartography::IPointContextMenu* CreatePointContextMenu(
        const System::IActiveObjectPtr& object, const QList<boost::shared_ptr<System::ISimpleButton>>& items,
        const System::UIString&) override
    {
        menuObject = object;
        entries.clear();
        for (const auto& item : items)
            entries.push_back(item->GetOrderKey());
        return items.isEmpty() ? nullptr : this;
    }
    System::IActiveObjectPtr GetObject() const override { return menuObject; }
    void Close() override { OnPointMenuClosed(); }
    void Dismiss() override { Close(); }

    System::IActiveObjectPtr menuObject;
    std::vector<std::string> entries;
};

boost::shared_ptr<System::ComponentHolder> MenuButton(const std::string& key, std::set<std::string> groups,
                                                       bool available = true)
{
    System::SimpleButton::Params params;
    params.orderKey = key;
    params.groups = std::move(groups);
    auto* button = new System::SimpleButton(nullptr, nullptr, params);
    button->SetAvailable(available);
    return System::MakeComponentHolder(button);
}

TEST_F(CartoWidgetFixture, GeographicPositionReadsAndWritesOnlyValidPoints)
{
    Open();
    EXPECT_EQ(widget->property("MapPositionLongitude").toDouble(), 0.0); // no map data: 0
    auto data = System::MakeComponentHolder(new LinearCartoData);
    SetPosition({50000, 60000, 0, 4000.0f, 0.0f});
    EXPECT_DOUBLE_EQ(widget->property("MapPositionLongitude").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(widget->property("MapPositionLatitude").toDouble(), 60.0);
    widget->setProperty("MapPositionLongitude", 52.5);
    EXPECT_EQ(widget->GetMapPosition().x, 52500);
    EXPECT_EQ(widget->GetMapPosition().y, 60000);
    widget->setProperty("MapPositionLatitude", 61.0);
    EXPECT_EQ(widget->GetMapPosition().y, 61000);
    // A failed conversion and a value that is no coordinate leave the position as it was.
    for (double bad : {500.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        widget->setProperty("MapPositionLongitude", bad);
        widget->setProperty("MapPositionLatitude", bad);
    }
    EXPECT_EQ(widget->GetMapPosition().x, 52500);
    EXPECT_EQ(widget->GetMapPosition().y, 61000);
    // The cross's point, converted.
    const Carto::Point2d<int> cross = widget->TargetCrossPoint();
    const Carto::Point2d<int> ground = widget->Viewport()->screen_coordinates().screen_to_map(cross);
    EXPECT_DOUBLE_EQ(widget->property("MapTargetCrossCartoX").toDouble(), ground.x);
    EXPECT_EQ(cross, (Carto::Point2d<int>{240, 160}));
    EXPECT_DOUBLE_EQ(widget->property("MapTargetCrossLatitude").toDouble(), ground.y / 1000.0);
}

// A map source whose city's view settings cannot be read.
class BrokenMapSource : public CartographyTest::FakeCartoMapSource
{
public:
    BrokenMapSource() : FakeCartoMapSource(&DemoCity()) {}
    tme::tml::IReadFile* GetMapViewFile() override { throw std::runtime_error("no view block"); }
};

TEST_F(CartoWidgetFixture, EngineFailureLeavesNoMapViewAndGoesOn)
{
    sourceHolder = System::MakeComponentHolder(new BrokenMapSource);
    widget->Init({});
    widget->CreateMapView();
    EXPECT_FALSE(widget->HasMapView());
    EXPECT_EQ(widget->Viewport(), nullptr);
    EXPECT_TRUE(widget->LongPressAnimation()); // the rest of the setup still ran
}

TEST_F(CartoWidgetFixture, LongPressOpensThePointMenuOfTheGeocodedPlace)
{
    auto data = System::MakeComponentHolder(new LinearCartoData);
    auto* geocoder = new PlaceGeocoder;
    auto geocoderHolder = System::MakeComponentHolder(geocoder);
    const std::set<std::string> menu{"carto_context_point"};
    const std::set<std::string> needsCity{"carto_context_point", "carto_point_menu_required_valid_mappoint"};
    const boost::shared_ptr<System::ComponentHolder> buttons[] = {
        MenuButton("zzzzzzzz", menu), MenuButton("2", menu),         MenuButton("20", needsCity),
        MenuButton("b", menu, false), MenuButton("10", {"other"}),
    };
    MenuWidget menuWidget(&frame);
    scene.addItem(&menuWidget);
    menuWidget.resize(480, 320);
    menuWidget.Init({});
    menuWidget.CreateMapView();
    const auto press = [&](const Carto::MapPosition& at) {
        menuWidget.Viewport()->navigator().set_position(at, false);
        menuWidget.LongTouch({240, 160}, Carto::LongTouchStage::Finished);
        QCoreApplication::processEvents(); // the menu opens after the event
    };
    // Inside the city: every available entry, ordered by key bytes, a prefix first.
    press({40000, 50000, 0, 1234.4f, 0.0f});
    ASSERT_FALSE(geocoder->asked.empty());
    EXPECT_EQ(geocoder->asked.back().kind, 2);
    EXPECT_EQ(geocoder->asked.back().scale, 1234);
    EXPECT_EQ(menuWidget.entries, (std::vector<std::string>{"2", "20", "zzzzzzzz"}));
    EXPECT_EQ(menuWidget.GetCalloutState(), 2);
    EXPECT_EQ(menuWidget.GetShownObject(), menuWidget.menuObject);
    // The shown object is the reference point, with half the view's diagonal around it.
    const Cartography::IReferencePoint::Data reference = menuWidget.GetReferencePoint();
    EXPECT_EQ(reference.object, menuWidget.menuObject);
    EXPECT_EQ(reference.kind, Cartography::IReferencePoint::Data::MapArea);
    const double diagonal = std::hypot(479.0, 319.0) * 2.54 / 160.0 * 1234.4; // pixels at 160 dpi, in map units
    EXPECT_NEAR(reference.radius, diagonal / 2, diagonal / 100);
    // Keys are ignored while the menu is open.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    const Carto::MapPosition before = menuWidget.GetMapPosition();
    menuWidget.HandleKeyPress(&up);
    EXPECT_EQ(menuWidget.GetMapPosition(), before);
    EXPECT_TRUE(menuWidget.CloseOverlays());
    EXPECT_EQ(menuWidget.GetCalloutState(), 0);
    // Outside the city the entries that need a valid point are left out.
    press({-40000, 50000, 0, 2000.0f, 0.0f});
    EXPECT_EQ(menuWidget.entries, (std::vector<std::string>{"2", "zzzzzzzz"}));
    menuWidget.Deinit();
}

// A touch phone whose city has a building with indoor plans.
struct IndoorWidgetFixture : TouchWidgetFixture
{
    CartographyTest::FakeIndoorController* remembered = new CartographyTest::FakeIndoorController;
    boost::shared_ptr<System::ComponentHolder> indoor = System::MakeComponentHolder(new CartographyTest::FakeIndoorData);
    boost::shared_ptr<System::ComponentHolder> controller = System::MakeComponentHolder(remembered);
    const Carto::ComplexId building{7, 70};

    unsigned Shown() { return remembered->remembered[{7u, 70u}].plan_id; }
    Cartography::IndoorElevatorWidget* Chooser()
    {
        for (int edge : {2, 3})
            for (QGraphicsItem* item : widget->EdgesContainer()->GetBar(edge)->childItems())
                if (auto* chooser = dynamic_cast<Cartography::IndoorElevatorWidget*>(item))
                    return chooser;
        return nullptr;
    }
};

TEST_F(IndoorWidgetFixture, FloorShownOnEntryAndKeptAcrossVisits)
{
    Open();
    // First entry: the default floor, with the chooser on the left edge of the landscape map.
    widget->EnterIndoorView(building);
    EXPECT_EQ(Shown(), 2u);
    ASSERT_TRUE(widget->GetIndoorContext());
    EXPECT_EQ(widget->GetIndoorContext()->floorIndex, 1);
    ASSERT_TRUE(Chooser());
    EXPECT_EQ(Chooser()->parentItem(), widget->EdgesContainer()->GetBar(2));
    // The user picks floor 3; leaving and entering again shows floor 3.
    emit Chooser()->SignalFloorChosen(Core::IndoorPlanData(7, 70, 3));
    EXPECT_EQ(Shown(), 3u);
    EXPECT_EQ(widget->GetIndoorContext()->floorIndex, 2);
    widget->ExitIndoorView();
    EXPECT_FALSE(widget->GetIndoorContext());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Chooser());
    widget->EnterIndoorView(building);
    EXPECT_EQ(Shown(), 3u);
    // Entering again replaces the chooser.
    widget->EnterIndoorView(building);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int choosers = 0;
    for (int edge : {2, 3})
        for (QGraphicsItem* item : widget->EdgesContainer()->GetBar(edge)->childItems())
            choosers += dynamic_cast<Cartography::IndoorElevatorWidget*>(item) ? 1 : 0;
    EXPECT_EQ(choosers, 1);
    // Turned to portrait, the chooser moves to the right edge and keeps its floor.
    widget->resize(320, 480);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Chooser());
    EXPECT_EQ(Chooser()->parentItem(), widget->EdgesContainer()->GetBar(3));
    EXPECT_EQ(widget->GetIndoorContext()->floorIndex, 2);
}

TEST_F(IndoorWidgetFixture, MoveAskingForAFloorWinsOverTheRememberedOne)
{
    Open();
    remembered->SetCurrentPlan(Core::IndoorPlanData(7, 70, 3));
    // A running move asked for floor 4 of this building.
    Cartography::FlyContext context{150, 0, {}, Core::IndoorPlanDataUniqueKey(7, 70, 4)};
    widget->FlyTo(widget->GetMapPosition(), context, false, {});
    widget->EnterIndoorView(building);
    EXPECT_EQ(Shown(), 4u);
    // Another building's floor in the move is no reason.
    widget->FlyTo(widget->GetMapPosition(), {150, 0, {}, Core::IndoorPlanDataUniqueKey(7, 71, 1)}, false, {});
    widget->EnterIndoorView(building);
    EXPECT_EQ(Shown(), 4u); // the remembered floor, 4 now
    // A building without plans leaves the indoor view.
    widget->EnterIndoorView({7, 99});
    EXPECT_FALSE(widget->GetIndoorContext());
    // A floor picked with no chooser shown is shown all the same.
    QMetaObject::invokeMethod(widget, "OnChangeIndoorPlan", Q_ARG(Core::IndoorPlanData, Core::IndoorPlanData(7, 70, 1)));
    EXPECT_EQ(Shown(), 1u);
    EXPECT_FALSE(widget->GetIndoorContext());
}

} // namespace

#include "CartoWidgetTest.moc"
