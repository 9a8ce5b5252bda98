#include "CartoWidgetFixture.h"

namespace {

using namespace CartographyWidgetTest;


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

    // A start position without a usable scale gives the whole map.
    for (const float scale : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        start.start->scale = scale;
        widget->Init(start);
        widget->CreateMapView();
        EXPECT_EQ(widget->GetMapPosition(), first) << scale;
    }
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
    EXPECT_EQ(widget->FindBestStyleXml(source->GetFolder(QStringLiteral("map3d_style")), 0, 2), "2d.style");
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

} // namespace
