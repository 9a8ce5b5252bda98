// The callout over the demo city's map widget: paging through a map element, keys, new data,
// layout and placement, touches, the drag catcher and closing.

#include "tests/cartography/widget/CartoWidgetFixture.h"

#include "cartography/callout/Callout.h"
#include "cartography/callout/GraphicsActiveObjectFactory.h"
#include "cartography/callout/CalloutZones.h"
#include "cartography/callout/ICalloutGraphicsActiveObject.h"
#include "tests/cartography/callout/RowElement.h"
#include "tests/support/cartography/FakeCartoHelp.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"

#include <QTouchEvent>

#include <map>
#include <vector>

namespace CalloutTest {

namespace cw = CartographyWidgetTest;
using Cartography::Callout;
using Cartography::CalloutData;
using Cartography::FlyContext;

class Item : public System::ActiveObject<System::IActiveObject>
{
public:
    Item(int id, bool openable = false) : id_(id), openable_(openable) {}
    System::ActiveObjectType GetType() const override { return 7001; }
    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override { return {}; }
    bool CanOpen() const override { return openable_; }
    void Open() override { ++opened; }
    int opened = 0;

private:
    int id_;
    bool openable_;
};

// A content panel of a fixed size with a click mode.
class Panel : public QGraphicsVortWidget, public Cartography::ICalloutGraphicsActiveObject
{
public:
    explicit Panel(int mode) : mode_(mode) {}
    System::IActiveObjectPtr GetActiveObject() override { return object_; }
    void SetActiveObject(const System::IActiveObjectPtr& object) override { object_ = object; }
    QGraphicsWidget* GetWidget() override { return this; }
    int GetClickMode() override { return mode_; }
    QSizeF SizeHintForWidth(int width) const override { return QSizeF(std::min(width, 200), 60); }
    QSizeF SizeHintForHeight(int) const override { return QSizeF(200, 60); }

private:
    int mode_;
    System::IActiveObjectPtr object_;
};

class PanelFactory : public GraphicsActiveObjectFactoryBase
{
public:
    PanelFactory() : GraphicsActiveObjectFactoryBase("CalloutTestPanels") {}
    int mode = 1;

protected:
    std::list<Key> GetSupportedKeys() const override
    {
        return {{&ClassIdOf<Cartography::ICalloutGraphicsActiveObject>(), 7001}};
    }
    IGraphicsActiveObject* DoCreate(ClassId, const System::IActiveObjectPtr& object) override
    {
        auto* panel = new Panel(mode);
        panel->SetActiveObject(object);
        return panel;
    }
};

struct CalloutFixture : cw::TouchWidgetFixture
{
    Row row;
    Row* element = &row;
    boost::shared_ptr<System::ComponentHolder> elementHolder = RegisterRowElement(row);
    PanelFactory* panels = new PanelFactory;
    boost::shared_ptr<System::ComponentHolder> panelHolder = System::MakeComponentHolder(panels);
    std::vector<CalloutData> changed;
    std::vector<std::pair<CalloutData, FlyContext>> reopened;
    boost::shared_ptr<Item> a = boost::make_shared<Item>(1), b = boost::make_shared<Item>(2),
                            c = boost::make_shared<Item>(3);

    CalloutFixture()
    {
        // a and b lie on one map object, c on another; d has no key.
        element->objects = {a, b, c};
        element->keys = {{a.get(), {40, 5}}, {b.get(), {40, 5}}, {c.get(), {40, 6}}};
    }
    CalloutData DataOf(const System::IActiveObjectPtr& object, Carto::ComplexId key = {40, 5})
    {
        CalloutData data;
        data.keys = {key};
        data.key = key;
        data.point = {50000, 60000, 0};
        data.object = object;
        return data;
    }
    Callout* Make(const CalloutData& data)
    {
        auto* callout = new Callout(
            *widget, data, [this](const CalloutData& d) { changed.push_back(d); },
            [this](const CalloutData& d, const FlyContext& f) { reopened.push_back({d, f}); });
        return callout;
    }
    static bool Press(Callout& callout, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        return callout.HandleKey(&event);
    }
};

TEST_F(CalloutFixture, PagingStaysOnTheMapObjectOrAsksTheFrameToReopen)
{
    Open();
    Callout* callout = Make(DataOf(a));
    ASSERT_NE(callout->Arrows(), nullptr); // a touch screen, an edge bar and a neighbour
    EXPECT_FALSE(callout->HasPrevious());
    EXPECT_TRUE(callout->HasNext());

    // b shares a's map object: shown in place, the frame hears of it, the map stays.
    EXPECT_TRUE(Press(*callout, Qt::Key_Right));
    EXPECT_EQ(callout->GetObject(), b);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].object, b);
    EXPECT_TRUE(reopened.empty());

    // c lies on another map object: the frame reopens there with a 200 ms move; the callout stays.
    EXPECT_TRUE(Press(*callout, Qt::Key_Down));
    ASSERT_EQ(reopened.size(), 1u);
    const CalloutData& next = reopened[0].first;
    EXPECT_EQ(next.object, c);
    EXPECT_TRUE(next.key == (Carto::ComplexId{40, 6}));
    ASSERT_EQ(next.keys.size(), 1);
    EXPECT_TRUE(next.keys[0] == (Carto::ComplexId{40, 6}));
    EXPECT_EQ(next.point.x, 600);
    EXPECT_EQ(reopened[0].second.animation, 200);
    EXPECT_EQ(callout->GetObject(), b);
    ASSERT_EQ(element->asked.size(), 1u);
    EXPECT_EQ(element->asked[0].second, 2);

    // Back to a, in place.
    EXPECT_TRUE(Press(*callout, Qt::Key_Left));
    EXPECT_EQ(callout->GetObject(), a);
    callout->Close();
}

TEST_F(CalloutFixture, ANeighbourWithoutAKeyReopensAtTheCurrentKey)
{
    auto d = boost::make_shared<Item>(4);
    element->objects = {a, d};
    Callout* callout = Make(DataOf(a));
    callout->ShowNext();
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_TRUE(reopened[0].first.key == (Carto::ComplexId{40, 5}));
    EXPECT_EQ(reopened[0].first.object, d);
    callout->Close();
}

TEST_F(CalloutFixture, KeysWithoutNeighboursAndSelect)
{
    // No owner element for layer 41: no neighbours, no paging buttons, arrows unused.
    Callout* lone = Make(DataOf(a, {41, 1}));
    EXPECT_EQ(lone->Arrows(), nullptr);
    EXPECT_FALSE(Press(*lone, Qt::Key_Left));
    EXPECT_FALSE(Press(*lone, Qt::Key_Right));
    lone->Close();

    // Only a next object: Left is used and does nothing; Return clicks the content.
    Callout* first = Make(DataOf(a));
    EXPECT_TRUE(Press(*first, Qt::Key_Left));
    EXPECT_EQ(first->GetObject(), a);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(reopened.empty());
    EXPECT_TRUE(Press(*first, Qt::Key_Return));
    EXPECT_FALSE(Press(*first, Qt::Key_F1));
    first->Close();
}

TEST_F(CalloutFixture, NewDataReplacesTheObjectAndTellsTheFrame)
{
    Callout* callout = Make(DataOf(a));
    callout->SetData(DataOf(nullptr, {40, 9}));
    EXPECT_EQ(callout->GetObject(), nullptr);
    EXPECT_TRUE(callout->GetObjectKey() == (Carto::ComplexId{40, 9}));
    EXPECT_TRUE(changed.empty()); // an empty object only replaces the data

    callout->SetData(DataOf(c, {40, 6}));
    EXPECT_EQ(callout->GetObject(), c);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].object, c);
    ASSERT_FALSE(element->asked.empty());
    EXPECT_TRUE(element->asked.back().first == (Carto::ComplexId{40, 6}));
    EXPECT_TRUE(callout->HasPrevious());
    callout->Close();
}

TEST_F(CalloutFixture, TheBodyHangsBelowTheObjectCentredOnIt)
{
    Open();
    SetPosition({50000, 60000, 0, 3000.0f, 0.0f});
    Callout* callout = Make(DataOf(a));
    QCoreApplication::processEvents(); // nothing queued here: shown by hand below
    callout->show();
    const Carto::Point2d<float> s =
        widget->Viewport()->screen_coordinates().map_to_screen_f(Carto::Point3d<int>{50000, 60000, 0});
    const QRect rect = callout->GetRect();
    EXPECT_EQ(rect.width(), 200); // the panel's width; no margins without a theme
    EXPECT_EQ(rect.height(), 60);
    EXPECT_EQ(rect.top(), int(s.y));
    EXPECT_NEAR(rect.left() + callout->GetAnchorOffset().x(), s.x, 1.0);
    EXPECT_EQ(callout->GetAnchorOffset().y(), 0);
    ASSERT_NE(callout->CloseButton(), nullptr);

    // The map moves: the body follows.
    SetPosition({50100, 60000, 0, 3000.0f, 0.0f});
    callout->EventMapPositionChanged();
    EXPECT_LT(callout->GetRect().left(), rect.left());
    callout->Close();
}

TEST_F(CalloutFixture, WidthLimitsOfTheBody)
{
    Open();
    Callout* callout = Make(DataOf(a));
    callout->show();
    callout->Body()->setMaxWidth(120);
    callout->EventViewportSizeChanged();
    EXPECT_EQ(callout->GetRect().width(), 120);
    // minWidth above maxWidth wins.
    callout->Body()->setMinWidth(300);
    callout->EventViewportSizeChanged();
    EXPECT_EQ(callout->GetRect().width(), 300);
    // Margins: the paging set while paging is possible, generic margins set both.
    callout->Body()->setMarginsNormal(QMargins(1, 1, 1, 1));
    callout->Body()->setMarginsWithArrows(QMargins(9, 2, 9, 2));
    EXPECT_EQ(callout->Body()->margins(), QMargins(9, 2, 9, 2));
    callout->Body()->setMargins(QMargins(3, 3, 3, 3));
    EXPECT_EQ(callout->Body()->marginsNormal(), QMargins(3, 3, 3, 3));
    EXPECT_EQ(callout->Body()->marginsWithArrows(), QMargins(3, 3, 3, 3));
    callout->Close();
}

TEST_F(CalloutFixture, TouchesCountOnlyInsideTheBodyWithOneFinger)
{
    Open();
    Callout* callout = Make(DataOf(a));
    callout->show();
    const QRect rect = callout->GetRect();
    const auto touch = [&](const QList<QPointF>& at) {
        QList<QTouchEvent::TouchPoint> points;
        for (const QPointF& p : at) {
            QTouchEvent::TouchPoint point;
            point.setPos(p);
            points.append(point);
        }
        QTouchEvent event(QEvent::TouchBegin, nullptr, Qt::NoModifier, Qt::TouchPointPressed, points);
        event.ignore();
        return scene.sendEvent(callout, &event);
    };
    const QPointF inside(rect.left() + 5, rect.top() + 5);
    const QPointF outside(rect.right() + 20, rect.bottom() + 20);
    EXPECT_FALSE(touch({outside}));
    EXPECT_FALSE(touch({inside, inside}));
    // Inside, with one finger, the touch goes on to the widget's own handling.
    (void)touch({inside});
    callout->Close();
}

TEST_F(CalloutFixture, ClickModesOfTheContent)
{
    auto openable = boost::make_shared<Item>(1, true);
    element->objects = {openable};
    element->keys = {{openable.get(), {40, 5}}};
    for (int mode : {1, 2}) {
        panels->mode = mode;
        Callout* callout = Make(DataOf(openable));
        callout->Content()->setPrimaryAction(Cartography::CalloutSpace::ClickActionActivate);
        callout->Content()->UpdateFromObject(openable);
        EXPECT_EQ(callout->Content()->secondaryAction(),
                  mode == 1 ? Cartography::CalloutSpace::ClickActionActivate : Cartography::CalloutSpace::ClickActionNoAction);
        EXPECT_TRUE(callout->ActivateContent());
        callout->Close();
    }
    EXPECT_EQ(openable->opened, 1); // only the panel whose object can be opened
}

TEST_F(CalloutFixture, CloseLeavesTheWidgetAndTheEdgeBar)
{
    Open();
    auto maker = System::MakeComponentHolder(new Cartography::GraphicsActiveObjectFactory);
    Cartography::ICallout* shown = widget->ShowCallout(DataOf(a));
    ASSERT_NE(shown, nullptr);
    auto* callout = dynamic_cast<Callout*>(shown);
    ASSERT_NE(callout, nullptr);
    EXPECT_FALSE(callout->isVisible());
    QCoreApplication::processEvents(); // the queued SetVisibleTrue
    EXPECT_TRUE(callout->isVisible());
    EXPECT_TRUE(widget->HasCallouts());
    QPointer<Cartography::CalloutArrows> arrows = callout->Arrows();
    ASSERT_FALSE(arrows.isNull());
    QPointer<Callout> alive(callout);
    widget->CloseCallouts();
    EXPECT_FALSE(widget->HasCallouts());
    EXPECT_EQ(callout->parentItem(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(arrows.isNull() || arrows->scene() == nullptr);
}

TEST_F(CalloutFixture, DragModeDimsTheBodyAndADropIdentifiesAtTheTip)
{
    Open();
    Callout* callout = Make(DataOf(a));
    callout->show();
    callout->SetDragMode(true);
    EXPECT_DOUBLE_EQ(callout->Body()->opacity(), 0.33);
    EXPECT_TRUE(callout->DragText()->isVisible());
    EXPECT_TRUE(callout->DragText()->flags() & QGraphicsItem::ItemIgnoresParentOpacity);
    EXPECT_FALSE(callout->Content()->isVisible());
    EXPECT_FALSE(callout->CloseButton()->isVisible());
    EXPECT_FALSE(callout->Arrows()->Right()->isVisible());
    // Map moves leave a dragged body where the finger holds it.
    const QPointF held = callout->Body()->pos();
    SetPosition({51000, 61000, 0, 3000.0f, 0.0f});
    callout->EventMapPositionChanged();
    EXPECT_EQ(callout->Body()->pos(), held);
    callout->SetDragMode(false);
    EXPECT_DOUBLE_EQ(callout->Body()->opacity(), 1.0);
    EXPECT_TRUE(callout->Content()->isVisible());

    const QPoint tip = callout->GetRect().topLeft() + callout->GetAnchorOffset();
    callout->DropAtCurrentPlace();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.identified, 1);
    EXPECT_NEAR(frame.screenPoint.x, tip.x(), 1);
    EXPECT_NEAR(frame.screenPoint.y, tip.y(), 1);
}

TEST_F(CalloutFixture, TheEdgeMarginIsSevenMillimetres)
{
    Open();
    Callout* callout = Make(DataOf(a));
    const int m = int(160.0f / 25.4f * 7.0f);
    EXPECT_EQ(callout->EdgeMargin(), m);
    const QRect view = widget->MapViewRect();
    EXPECT_TRUE(callout->IsNearViewportEdge({m - 1, 100}));
    EXPECT_FALSE(callout->IsNearViewportEdge({m, 100}));
    EXPECT_TRUE(callout->IsNearViewportEdge({view.width() - m + 1, 100}));
    EXPECT_TRUE(callout->IsNearViewportEdge({200, view.height() - 1}));
    EXPECT_TRUE(callout->StartMapShift({2, 100}));
    EXPECT_TRUE(callout->IsMapShiftActive());
    EXPECT_NE(Navigator().running_controller(), nullptr);
    callout->StopMapShift();
    EXPECT_FALSE(callout->IsMapShiftActive());
    callout->Close();
}

} // namespace CalloutTest

namespace CalloutTest {

// The drag catcher over a shown callout; presses and releases are sent as the scene sends them.
struct DragFixture : CalloutFixture
{
    Callout* callout = nullptr;
    Cartography::CalloutDragZone* zone = nullptr;
    QPointF at;

    void SetUpCallout()
    {
        Open();
        callout = Make(DataOf(a));
        callout->show();
        for (QGraphicsItem* child : callout->Body()->childItems())
            if (auto* z = dynamic_cast<Cartography::CalloutDragZone*>(child))
                zone = z;
        ASSERT_NE(zone, nullptr);
        at = zone->mapToScene(zone->boundingRect().center());
    }
    void Send(QEvent::Type type, const QPointF& scenePos, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setButtons(buttons);
        event.setScenePos(scenePos);
        event.setScreenPos(scenePos.toPoint());
        event.setPos(zone->mapFromScene(scenePos));
        event.setButtonDownScenePos(Qt::LeftButton, at);
        event.setButtonDownScreenPos(Qt::LeftButton, at.toPoint());
        event.setButtonDownPos(Qt::LeftButton, zone->mapFromScene(at));
        event.ignore();
        scene.sendEvent(zone, &event);
    }
};

TEST_F(DragFixture, AMoveOfThreeMillimetresPansTheMapInstead)
{
    SetUpCallout();
    const int threshold = int(160.0f / 25.4f * 3.0f);
    Send(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton);
    EXPECT_TRUE(zone->IsPending());
    Send(QEvent::GraphicsSceneMouseMove, at + QPointF(threshold - 1, 0), Qt::LeftButton);
    EXPECT_FALSE(zone->IsForwarding());
    Send(QEvent::GraphicsSceneMouseMove, at + QPointF(threshold, 0), Qt::LeftButton);
    EXPECT_TRUE(zone->IsForwarding());
    Send(QEvent::GraphicsSceneMouseRelease, at + QPointF(threshold, 0), Qt::NoButton);
    EXPECT_FALSE(zone->IsForwarding());
    EXPECT_FALSE(zone->IsPending());
    EXPECT_FALSE(callout->IsDragMode());
    callout->Close();
}

TEST_F(DragFixture, ALongPressDragsTheBodyAndTheReleaseDropsIt)
{
    SetUpCallout();
    QPointer<Callout> alive(callout);
    Send(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton);
    QMetaObject::invokeMethod(zone, "OnLongPressTimeout"); // the 500 ms timer's end
    EXPECT_TRUE(zone->IsDragging());
    EXPECT_TRUE(callout->IsDragMode());
    const QPointF before = callout->Body()->pos();
    Send(QEvent::GraphicsSceneMouseMove, at + QPointF(30, 20), Qt::LeftButton);
    EXPECT_EQ(callout->Body()->pos(), before + QPointF(30, 20));
    Send(QEvent::GraphicsSceneMouseRelease, at + QPointF(30, 20), Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.identified, 1); // a new identification at the pointer's tip
    EXPECT_EQ(callout->parentItem(), nullptr);
}

TEST_F(DragFixture, ATapReachesTheContentThroughTheCatcher)
{
    SetUpCallout();
    auto openable = boost::make_shared<Item>(1, true);
    callout->Content()->setPrimaryAction(Cartography::CalloutSpace::ClickActionActivate);
    callout->SetData(DataOf(openable));
    ASSERT_EQ(callout->GetObject(), openable);
    Send(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton);
    Send(QEvent::GraphicsSceneMouseRelease, at, Qt::NoButton);
    EXPECT_FALSE(zone->IsPending());
    QCoreApplication::processEvents(); // the press and release posted again to the scene
    EXPECT_EQ(openable->opened, 1);
    callout->Close();
}

} // namespace CalloutTest

namespace CalloutTest {

// A phone without a touch screen: no close button, no paging buttons, and the paging hint.
struct KeysFixture : cw::CartoWidgetFixture
{
    boost::shared_ptr<System::ComponentHolder> devices =
        System::MakeComponentHolder(new CartographyTest::FakeInputDevices(false));
    CartographyTest::FakeCartoHelp* help = new CartographyTest::FakeCartoHelp;
    boost::shared_ptr<System::ComponentHolder> helpHolder = System::MakeComponentHolder(help);
    Row row;
    boost::shared_ptr<System::ComponentHolder> elementHolder = RegisterRowElement(row);
    boost::shared_ptr<Item> a = boost::make_shared<Item>(1), b = boost::make_shared<Item>(2);

    Callout* Show(const System::IActiveObjectPtr& object)
    {
        CalloutData data;
        data.key = {40, 5};
        data.keys = {data.key};
        data.point = {50000, 60000, 0};
        data.object = object;
        auto* callout = new Callout(*widget, data, {}, {});
        callout->show();
        return callout;
    }
};

TEST_F(KeysFixture, TheFirstPagingCalloutShowsTheHintOnce)
{
    Open();
    Callout::PagingHintPending() = true;
    Callout* lone = Show(a); // no neighbours: the hint is hidden
    EXPECT_EQ(lone->CloseButton(), nullptr);
    EXPECT_EQ(lone->Arrows(), nullptr);
    ASSERT_FALSE(help->asked.isEmpty());
    EXPECT_EQ(help->asked.count("hide callout_help"), help->asked.size()); // once per layout
    lone->Close();
    row.objects = {a, b};
    help->asked.clear();
    Callout* first = Show(a);
    EXPECT_EQ(help->asked, QStringList{"show callout_help -1"});
    first->Close();
    Callout* second = Show(a);
    EXPECT_EQ(help->asked, QStringList{"show callout_help -1"});
    second->Close();
}

} // namespace CalloutTest
