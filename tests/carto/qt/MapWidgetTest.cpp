#include "carto/qt/CartoWidget.h"

#include "DemoCityMap.h"
#include "WidgetFrames.h"

#include "tests/engine/render/RenderTestSupport.h"

#include "carto/input/GestureRecognizers.h"
#include "carto/input/Identification.h"
#include "carto/input/ToolManager.h"
#include "carto/layers/LayerProxies.h"
#include "carto/view/Carto.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"

#include "engine/data/DataSourceManager.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneResizeEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

namespace {

using CartoTest::frame_of;
using CartoTest::loaded_frame_of;

TEST(SoftwareFrame, DrawsTheInnerPartOrTheWholeFrame)
{
    // A frame whose every pixel tells its own position.
    const unsigned width = 806, height = 486;
    std::vector<std::uint32_t> frame(width * height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            frame[y * width + x] = 0xFF000000u | (y << 12) | x;
    const auto* pixels = reinterpret_cast<const unsigned char*>(frame.data());
    const struct
    {
        Carto::Rect<unsigned int> rect;
        int offset;
        QSize drawn;
    } cases[] = {{{3, 3, 803, 483}, 3, QSize(800, 480)}, {{0, 0, 4294967295u, 4294967295u}, 0, QSize(806, 486)}};
    for (const auto& c : cases) {
        QImage target(900, 500, QImage::Format_RGB32);
        target.fill(Qt::magenta);
        {
            QPainter painter(&target);
            Carto::draw_frame(painter, pixels, {width, height}, c.rect);
        }
        const int w = c.drawn.width(), h = c.drawn.height();
        EXPECT_EQ(target.pixel(0, 0), frame[c.offset * width + c.offset]);
        EXPECT_EQ(target.pixel(w - 1, h - 1), frame[(h - 1 + c.offset) * width + (w - 1 + c.offset)]);
        EXPECT_EQ(target.pixel(w, 0), QColor(Qt::magenta).rgb());
        EXPECT_EQ(target.pixel(0, h), QColor(Qt::magenta).rgb());
    }
}

struct MapWidgetFixture : ::testing::Test
{
    static CartoTest::DemoCityMap& city()
    {
        static CartoTest::DemoCityMap map;
        return map;
    }
};

TEST_F(MapWidgetFixture, SoftwareFrameCoversTheWidgetFromInsideTheMargins)
{
    // A style the folder does not have draws nothing of the map: the frame is its background.
    Carto::CartoWidgetSetup setup = city().widget_setup();
    setup.style_name = L"none.style";
    Carto::QCartoGraphicsWidget widget(setup);
    widget.resize(320, 200);
    EXPECT_EQ(widget.viewport()->size(), (Carto::Size<unsigned int>{320, 200}));
    widget.viewport()->painter().set_background_color(0xFF336699u);
    const QImage image = frame_of(widget);
    // The engine's frame is 6 pixels larger; only its inner part reaches the widget, all of it.
    for (int y : {0, 100, 199})
        for (int x : {0, 160, 319})
            EXPECT_EQ(image.pixel(x, y), 0xFF336699u) << x << "," << y;
}

TEST_F(MapWidgetFixture, DemoCityFrameMatchesItsPicture)
{
    Carto::QCartoGraphicsWidget widget(city().widget_setup());
    widget.resize(400, 300);
    Carto::Viewport& viewport = *widget.viewport();
    CartoTest::look_at_the_middle(viewport);
    const QImage image = loaded_frame_of(widget);
    EXPECT_EQ(rendertest::compareImageFile(image, QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/carto/qt/golden/demo_city/expected.png"),
                                      QCoreApplication::applicationDirPath() + "/demo_city")
                  .toStdString(),
              "");

    // A tap on the middle of a building in the picture finds that building.
    const auto buildings = viewport.carto()->layer_by_name(L"buildings");
    ASSERT_TRUE(buildings);
    std::uint32_t tapped = 0;
    Carto::Point2d<int> pixel{};
    for (std::uint32_t id = 1; id <= buildings->object_count() && tapped == 0; ++id) {
        const Carto::GeometryPtr shape = buildings->geometry({id});
        if (!shape)
            continue;
        pixel = viewport.screen_coordinates().map_to_screen(shape->center());
        if (pixel.x > 150 && pixel.x < 250 && pixel.y > 100 && pixel.y < 200)
            tapped = id;
    }
    ASSERT_NE(tapped, 0u);
    Carto::MobileIdentifyProcessor processor;
    viewport.identify(processor, pixel, 2.5f);
    ASSERT_FALSE(processor.results().empty());
    EXPECT_EQ(processor.results().front().object->layer()->id(), buildings->id());
    EXPECT_EQ(processor.results().front().object->id(), tapped);
}

TEST_F(MapWidgetFixture, FrameTimeIsTheClockBetweenPaints)
{
    std::vector<std::uint64_t> times;
    std::uint64_t now = 5000;
    int reads = 0;
    auto setup = city().widget_setup();
    setup.frame_time = [&times](std::uint64_t t) { times.push_back(t); };
    setup.clock = [&now, &reads] {
        ++reads;
        return now;
    };
    Carto::QCartoGraphicsWidget widget(setup);
    frame_of(widget);
    EXPECT_TRUE(times.empty());
    now += 16700000;
    frame_of(widget);
    EXPECT_EQ(times, (std::vector<std::uint64_t>{16700000}));

    // Without a callback the clock is never read.
    auto silent = city().widget_setup();
    silent.clock = [&reads] {
        ++reads;
        return std::uint64_t(1);
    };
    reads = 0;
    Carto::QCartoGraphicsWidget quiet(silent);
    frame_of(quiet);
    frame_of(quiet);
    EXPECT_EQ(reads, 0);
}

TEST_F(MapWidgetFixture, ResizeTruncatesAndAnnounces)
{
    Carto::QCartoGraphicsWidget widget(city().widget_setup());
    int resized = 0;
    QObject::connect(&widget, &Carto::QCartoGraphicsWidget::viewport_size_changed, [&resized] { ++resized; });
    widget.resize(320.7, 240.2);
    EXPECT_EQ(widget.viewport()->size(), (Carto::Size<unsigned int>{320, 240}));
    EXPECT_EQ(resized, 1);
    // Negative and NaN sizes saturate to nothing instead of wrapping.
    Carto::CartoWidgetImpl& core = widget.core();
    QGraphicsSceneResizeEvent odd;
    odd.setNewSize(QSizeF(-5.0, std::nan("")));
    QCoreApplication::sendEvent(&widget, &odd);
    EXPECT_EQ(core.viewport()->size(), (Carto::Size<unsigned int>{0, 0}));
}

TEST_F(MapWidgetFixture, DensityReachesTheViewportAtConstruction)
{
    auto setup = city().widget_setup();
    setup.dpi = 240.0f;
    Carto::QCartoGraphicsWidget widget(setup);
    EXPECT_EQ(widget.viewport()->dpi(), 240.0f);
    EXPECT_TRUE(widget.acceptTouchEvents());
    EXPECT_TRUE(qobject_cast<QObject*>(&widget));
}

// The scene-event entry, reachable from the test.
struct OpenWidget : Carto::QCartoGraphicsWidget
{
    using Carto::QCartoGraphicsWidget::QCartoGraphicsWidget;
    using Carto::QCartoGraphicsWidget::sceneEvent;
};

// Counts its own destruction.
struct CountedProcessor : Carto::TouchEventProcessor
{
    explicit CountedProcessor(int& deleted) : Carto::TouchEventProcessor(nullptr), deleted_(deleted) {}
    ~CountedProcessor() override { ++deleted_; }
    int& deleted_;
};

TEST_F(MapWidgetFixture, TouchStartsAreAnnouncedWithOrWithoutAProcessor)
{
    auto* widget = new OpenWidget(city().widget_setup());
    int touched = 0;
    QObject::connect(widget, &Carto::QCartoGraphicsWidget::touched, [&touched] { ++touched; });
    QTouchEvent begin(QEvent::TouchBegin);
    widget->sceneEvent(&begin);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    widget->sceneEvent(&press);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    widget->sceneEvent(&move);
    EXPECT_EQ(touched, 2);

    int deleted = 0;
    widget->set_touch_event_processor(new CountedProcessor(deleted));
    widget->set_touch_event_processor(new CountedProcessor(deleted));
    EXPECT_EQ(deleted, 1);
    delete widget;
    EXPECT_EQ(deleted, 2);
}

// The request crosses threads through Qt's queued invocation, which ThreadSanitizer cannot see.
TEST_F(MapWidgetFixture, RepaintRequestFromAnotherThreadReachesTheScene)
{
    QGraphicsScene scene;
    auto* widget = new Carto::QCartoGraphicsWidget(city().widget_setup());
    scene.addItem(widget);
    int changed = 0;
    QObject::connect(&scene, &QGraphicsScene::changed, [&changed] { ++changed; });
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    changed = 0;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(changed, 0); // nothing repaints on its own
    std::thread worker([widget] { widget->viewport()->request_update(); });
    worker.join();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(changed, 1);
}

} // namespace

namespace {

// Logs the mouse and key events that reach the tools; accepts releases when asked to.
class HostLog : public Carto::ITool
{
public:
    std::string log;
    bool takeReleases = false;
    void on_mouse_press(Carto::MousePressEvent&) override { log += "press "; }
    void on_mouse_release(Carto::MouseReleaseEvent& e) override
    {
        log += "release ";
        if (takeReleases)
            e.accept();
    }
    void on_mouse_click(Carto::MouseClickEvent&) override { log += "click "; }
    void on_mouse_move(Carto::MouseMoveEvent& e) override { log += "move" + std::to_string(e.position().x) + " "; }
    void on_key_press(Carto::KeyPressEvent& e) override { log += e.auto_repeat() ? "repeat " : "key "; }
    void on_key_release(Carto::KeyReleaseEvent&) override { log += "keyup "; }
};

TEST_F(MapWidgetFixture, PlainHostHoldsSmallMovesAndMakesClicks)
{
    Carto::QCartoGraphicsWidget widget(city().widget_setup());
    Carto::CartoWidgetImpl& core = widget.core();
    auto log = boost::make_shared<HostLog>();
    core.viewport()->tool_manager().add_tool(log, 0);
    const auto mouse = [](QEvent::Type type, int x, Qt::MouseButtons held) {
        return QMouseEvent(type, QPointF(x, 10), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                           Qt::NoModifier);
    };
    const struct
    {
        int moveTo;
        bool takeReleases;
        const char* expected;
    } cases[] = {
        {13, false, "press release click "},
        {16, false, "press move16 release "},
        {13, true, "press release "},
    };
    for (const auto& c : cases) {
        log->log.clear();
        log->takeReleases = c.takeReleases;
        auto press = mouse(QEvent::MouseButtonPress, 10, Qt::LeftButton);
        core.mouse_press_event(&press);
        auto move = mouse(QEvent::MouseMove, c.moveTo, Qt::LeftButton);
        core.mouse_move_event(&move);
        auto release = mouse(QEvent::MouseButtonRelease, c.moveTo, Qt::NoButton);
        core.mouse_release_event(&release);
        EXPECT_EQ(log->log, c.expected) << c.moveTo;
    }

    log->log.clear();
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QKeyEvent repeatedUp(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    core.key_press_event(&first);
    core.key_release_event(&repeatedUp);
    core.key_press_event(&again);
    core.key_release_event(&up);
    EXPECT_EQ(log->log, "key repeat keyup ");
}

} // namespace
