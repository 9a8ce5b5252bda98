#pragma once

// The map widget over the demo city in a scene, with its fakes, for the map widget's tests.

#include "cartography/widget/CartoWidget.h"

#include "tests/support/cartography/DemoCityCartoData.h"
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
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"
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

namespace CartographyWidgetTest {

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

inline CartoTest::DemoCityMap& DemoCity()
{
    static CartoTest::DemoCityMap city;
    return city;
}

struct WidgetClock
{
    std::int64_t now = 100000;
};

// A map widget over the demo city in a scene, 480 x 320, with the city map component, the data
// file's view block and a 160-dpi display registered.
struct CartoWidgetFixture : ::testing::Test
{
    WidgetClock time;
    CartographyTest::DemoCityCartoData* source = new CartographyTest::DemoCityCartoData(&DemoCity());
    boost::shared_ptr<System::ComponentHolder> sourceHolder = System::MakeComponentHolder(source);
    boost::shared_ptr<System::ComponentHolder> dataFile =
        System::MakeComponentHolder(new CartographyTest::DemoCityDataFile(&DemoCity()));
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

// A phone with a touch screen and the edge registry.
struct TouchWidgetFixture : CartoWidgetFixture
{
    boost::shared_ptr<System::ComponentHolder> devices =
        System::MakeComponentHolder(new CartographyTest::FakeInputDevices(true));
    boost::shared_ptr<System::ComponentHolder> edges = System::MakeComponentHolder(new Cartography::CartoEdges);
};

} // namespace CartographyWidgetTest
