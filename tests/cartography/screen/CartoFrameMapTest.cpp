// The map screen's side of its map widget: the last position of each city, requests made while
// the map is hidden, the record's replay, and the map widget's life over the demo city.
#include "tests/cartography/screen/FrameFakes.h"

#include "cartography/screen/frame/CartoFrameMap.h"
#include "cartography/e3d/E3DInterfaces.h"
#include "core/common/IUserLayer.h"
#include "cartography/objects/ICartoObjectFactory.h"
#include "cartography/widget/CartoWidget.h"
#include "ui/framework/WidgetFactory.h"

#include "tests/system/objects/ActiveObjectTestSupport.h"

#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/cartography/DemoCityCartoData.h"
#include "tests/support/cartography/FakeDisplay.h"

#include "carto/view/Carto.h"
#include "carto/view/Navigator.h"
#include "carto/view/Viewport.h"
#include "engine/data/DataSourceManager.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Cartography::CartoFrameInternalData;
using Cartography::CartoFrameMap;

// A frame whose state the test sets.
class TestFrame : public System::ScreenFrame
{
public:
    TestFrame() : ScreenFrame("TestMapFrame") {}
    QGraphicsWidget* GetWidget() override { return nullptr; }
};

struct CartoFrameMapFixture : ::testing::Test
{
    CartoFrameTest::FrameServices services;
    TestFrame* frame = new TestFrame;
    boost::shared_ptr<System::ComponentHolder> frameHolder = System::MakeComponentHolder(frame);
    std::unique_ptr<CartoFrameMap> map{new CartoFrameMap(*frame)};

    CartoFrameMapFixture() { CartoFrameMap::ForgetLastPosition(); }
    ~CartoFrameMapFixture() override { CartoFrameMap::ForgetLastPosition(); }

    void StorePosition(double lon, double lat, double scale, double rotation = 0.5, int z = 3)
    {
        services.settings->Store("city/CartoFrame/LastPositionCenterLon", lon);
        services.settings->Store("city/CartoFrame/LastPositionCenterLat", lat);
        services.settings->Store("city/CartoFrame/LastPositionCenterZ", z);
        services.settings->Store("city/CartoFrame/LastPositionScale", scale);
        services.settings->Store("city/CartoFrame/LastPositionRotation", rotation);
    }
    // The record of the last switch the map asked for.
    boost::shared_ptr<CartoFrameInternalData> Switched() const
    {
        return services.manager->context
                   ? boost::dynamic_pointer_cast<CartoFrameInternalData>(services.manager->context->internalData)
                   : nullptr;
    }
    void SetState(int state) { frame->SetState(state, nullptr); }
};

TEST_F(CartoFrameMapFixture, StoredPositionCountsOnlyInsideTheCityAndWithAUsableScale)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double lon, lat, scale;
        bool found;
    } cases[] = {
        {5, 6, 2000, true},   {20, 6, 2000, false}, {5, 6, 0, false},
        {5, 6, -1, false},    {5, 6, nan, false},   {5, 6, 1e300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lon << " " << c.scale);
        CartoFrameMap::ForgetLastPosition();
        StorePosition(c.lon, c.lat, c.scale);
        const auto position = map->LoadLastPosition();
        ASSERT_EQ(bool(position), c.found);
        if (c.found) {
            EXPECT_EQ(position->x, 5000);
            EXPECT_EQ(position->y, 6000);
            EXPECT_EQ(position->z, 3);
            EXPECT_EQ(position->scale, 2000.0f);
            EXPECT_EQ(position->angle, 0.5f);
        }
    }
}

TEST_F(CartoFrameMapFixture, StoredPositionIsReadOncePerCityFile)
{
    StorePosition(5, 6, 2000);
    ASSERT_TRUE(map->LoadLastPosition());
    StorePosition(1, 1, 2000);
    EXPECT_EQ(map->LoadLastPosition()->x, 5000) << "the same city: the position read before";
    services.file->path = QStringLiteral("/cities/two.dat");
    EXPECT_EQ(map->LoadLastPosition()->x, 1000) << "another city: read again";
    services.settings->Store("city/CartoFrame/LastPositionScale", QVariant());
    services.file->path = QStringLiteral("/cities/one.dat");
    EXPECT_FALSE(map->LoadLastPosition()) << "a missing value: no position";
}

TEST_F(CartoFrameMapFixture, RequestsWhileHiddenSwitchToTheMapWithTheirRecord)
{
    ASSERT_EQ(frame->GetState(), System::IScreenFrame::Hidden);
    map->MoveMapTo(System::MapPoint{100, 200, 0}, 500.0f, boost::none, boost::none, false);
    ASSERT_EQ(services.manager->switches, 1);
    EXPECT_EQ(services.manager->frame.get(), static_cast<System::IScreenFrame*>(frame));
    EXPECT_EQ(services.manager->animation, 1);
    ASSERT_TRUE(Switched() && Switched()->position);
    EXPECT_EQ(Switched()->position->x, 100);
    EXPECT_EQ(Switched()->position->y, 200);
    EXPECT_EQ(Switched()->position->scale, 500.0f);

    EXPECT_FALSE(map->MoveToLastPoint({System::MapPoint{1, 2, 0}}, [] {}));
    EXPECT_EQ(services.manager->switches, 1) << "moving to the last point never switches";

    Cartography::CalloutData callout;
    callout.key = Carto::ComplexId{3, 4};
    callout.keys = {callout.key};
    map->ShowCallout(callout, Cartography::FlyContext());
    ASSERT_EQ(services.manager->switches, 2);
    ASSERT_TRUE(Switched()->callout && Switched()->fly);
    ASSERT_EQ(Switched()->selection.size(), 1);
    EXPECT_EQ(Switched()->selection[0].object_id, 4u);

    map->MoveToObjectAndShowCallout(callout, Cartography::FlyContext());
    ASSERT_EQ(services.manager->switches, 3);
    EXPECT_TRUE(Switched()->calloutAfterMove);
    EXPECT_TRUE(Switched()->selection.isEmpty());
}

TEST_F(CartoFrameMapFixture, ShowPointsKeepsThePointsOfItsPolicy)
{
    const int big = 2147483000;
    struct Case
    {
        int policy;
        QList<System::MapPoint> points;
        QList<System::MapPoint> shown;   // empty: only a switch to the map
        int x, y;                        // the record's centre
    } cases[] = {
        {0, {{10, 0, 0}, {0, 10, 0}}, {{10, 0, 0}, {0, 10, 0}}, 0, 0},
        // equally near the centre: the first one
        {1, {{10, 0, 0}, {0, 10, 0}, {50, 50, 0}}, {{10, 0, 0}}, 0, 0},
        {2, {{70, 90, 0}}, {{70, 90, 0}}, 70, 90},
        // far corners: the middle without wrapping around
        {2, {{big, big, 0}, {big - 1000, big - 2000, 0}}, {{big, big, 0}, {big - 1000, big - 2000, 0}}, big - 500,
         big - 1000},
        {3, {{1, 1, 0}}, {}, 0, 0},
        {0, {}, {}, 0, 0},
    };
    int switches = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        map->ShowPoints(c.points, c.policy, boost::none, false, boost::none);
        ASSERT_EQ(services.manager->switches, ++switches);
        const auto data = Switched();
        ASSERT_TRUE(data);
        if (c.shown.isEmpty()) {
            EXPECT_FALSE(data->points);
            EXPECT_FALSE(data->position);
            continue;
        }
        ASSERT_TRUE(data->points && data->position);
        EXPECT_EQ(data->points->points, c.shown);
        EXPECT_EQ(data->position->x, c.x);
        EXPECT_EQ(data->position->y, c.y);
        if (c.policy == 2)
            EXPECT_EQ(data->position->scale, 0.0f);
    }
}

TEST_F(CartoFrameMapFixture, ShowCalloutWhileShowingIsDropped)
{
    SetState(System::IScreenFrame::Showing);
    map->ShowCallout(Cartography::CalloutData(), Cartography::FlyContext());
    EXPECT_EQ(services.manager->switches, 0);
}

TEST_F(CartoFrameMapFixture, ARecordWithoutTheCalloutsObjectDropsTheCallout)
{
    auto context = System::MakeFrameContext();
    CartoFrameInternalData data;
    Cartography::CalloutData callout;
    callout.key = Carto::ComplexId{3, 4};
    data.callout = callout;
    context->internalData = boost::make_shared<CartoFrameInternalData>(data);
    // No map object factory: the object no longer exists.
    map->OnContextSet(context, true);
    EXPECT_FALSE(Cartography::GetOrCreateInternalData(context)->callout);

    auto other = System::MakeFrameContext();
    EXPECT_TRUE(Cartography::GetOrCreateInternalData(other));
    EXPECT_TRUE(boost::dynamic_pointer_cast<CartoFrameInternalData>(other->internalData)) << "attached to the context";
}

// The 3D selection and user layers, writing what they are asked into one log.
class LoggingSelection : public System::QZComponentBase, public Cartography::IE3DSelectionManager
{
public:
    explicit LoggingSelection(QStringList& log) : QZComponentBase("LoggingSelection"), log_(log) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IE3DSelectionManager>(this);
    }
    void SelectObject(const Cartography::E3DObjectId&) override {}
    void SelectObject(const Cartography::E3DObjectRef&) override {}
    void SetSelection(const QList<Cartography::E3DObjectId>&) override {}
    void SetSelection(const QList<Cartography::E3DObjectRef>&) override {}
    QList<Cartography::E3DObjectId> GetSelection() override { return {}; }
    bool IsSelectionEmpty() override { return false; }
    void ClearSelection() override { log_ << "clear selection"; }

private:
    QStringList& log_;
};

class LoggingUserLayer : public System::QZComponentBase, public Cartography::IUserLayer
{
public:
    LoggingUserLayer(QStringList& log, const QString& name)
        : QZComponentBase(name.toStdString()), log_(log), name_(name)
    {
    }
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IUserLayer>(this);
    }
    QString GetName() override { return name_; }
    bool IsShown() override { return true; }
    void SetShown(bool shown) override { log_ << QStringLiteral("%1 shown %2").arg(name_).arg(shown); }
    void Reset() override { log_ << name_ + " reset"; }
    QString GetCategory() override { return QString(); }

private:
    QStringList& log_;
    QString name_;
};

TEST_F(CartoFrameMapFixture, ClearingTheMapClearsTheSelectionThenEmptiesEveryUserLayer)
{
    for (const bool withSelection : {true, false}) {
        SCOPED_TRACE(withSelection);
        QStringList log;
        auto first = System::MakeComponentHolder(new LoggingUserLayer(log, "bookmarks"));
        auto second = System::MakeComponentHolder(new LoggingUserLayer(log, "routes"));
        auto selection = withSelection ? System::MakeComponentHolder(new LoggingSelection(log)) : nullptr;
        map->OnClearMap();
        QStringList expected{"bookmarks shown 0", "bookmarks reset", "routes shown 0", "routes reset"};
        if (withSelection)
            expected.prepend("clear selection");
        EXPECT_EQ(log, expected);
    }
}

// The map widget over the demo city, with the map screen's services.
struct DemoCityFrameFixture : CartoFrameMapFixture
{
    static CartoTest::DemoCityMap& City()
    {
        static CartoTest::DemoCityMap city;
        return city;
    }
    boost::shared_ptr<System::ComponentHolder> source =
        System::MakeComponentHolder(new CartographyTest::DemoCityCartoData(&City()));
    CartographyTest::DemoCityDataFile viewBlock{&City()};   // reads the view block, not registered
    boost::shared_ptr<System::ComponentHolder> display =
        System::MakeComponentHolder(new CartographyTest::FakeDisplay(160.0f));
    QGraphicsScene scene;

    DemoCityFrameFixture()
    {
        services.city->low = -1e6;
        services.city->edge = 1e6;
        services.file->viewFile = [this] { return viewBlock.OpenMapViewFile(); };
    }
    ~DemoCityFrameFixture() override
    {
        // The widget leaves the scene before the scene goes.
        map->OnCartoDataClosed();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void SetPosition(Cartography::CartoWidget& widget, const Carto::MapPosition& p)
    {
        dynamic_cast<Carto::Navigator&>(widget.Viewport()->navigator()).set_position(p, false);
    }

    // Makes the widget and runs the frame's showing steps.
    Cartography::CartoWidget* Show(const System::IFrameContextPtr& context = System::MakeFrameContext())
    {
        QGraphicsWidget* widget = map->Widget();
        if (!widget)
            return nullptr;
        if (!widget->scene())
            scene.addItem(widget);
        widget->resize(480, 320);
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->context = context;
        frame->Enter(record);
        SetState(System::IScreenFrame::Showing);
        map->OnShowing(false);
        SetState(System::IScreenFrame::Shown);
        map->OnVisibleDelayed();
        return dynamic_cast<Cartography::CartoWidget*>(map->GetCartoWidget());
    }
    void Hide()
    {
        SetState(System::IScreenFrame::Hiding);
        map->OnHiding();
        SetState(System::IScreenFrame::Hidden);
        map->OnHidden();
    }
    QImage LoadedFrame(Cartography::CartoWidget& widget)
    {
        QImage image(480, 320, QImage::Format_RGB32);
        auto render = [&] {
            image.fill(Qt::magenta);
            QPainter painter(&image);
            scene.render(&painter, QRectF(0, 0, 480, 320), QRectF(0, 0, 480, 320));
        };
        Carto::ICartoPrivate& carto = *widget.Viewport()->carto()->impl();
        render();
        carto.data_source_manager().perform_synchronized_loading(carto.scene_of(*widget.Viewport()));
        render();
        render();
        return image;
    }
};

TEST_F(DemoCityFrameFixture, TheLastPositionSurvivesAClosedCityAndANewFrame)
{
    Cartography::CartoWidget* widget = Show();
    ASSERT_TRUE(widget && widget->Viewport());
    Carto::MapPosition p = widget->GetMapPosition();
    p.scale /= 3;
    p.angle = 0.25f;
    SetPosition(*widget, p);
    Hide();
    EXPECT_TRUE(services.settings->Stored("city/CartoFrame/LastPositionScale").isValid());

    map->OnCartoDataClosed();
    EXPECT_FALSE(map->HasWidget());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    map.reset(new CartoFrameMap(*frame));
    widget = Show();
    ASSERT_TRUE(widget && widget->Viewport());
    const Carto::MapPosition restored = widget->GetMapPosition();
    EXPECT_NEAR(restored.x, p.x, 1);
    EXPECT_NEAR(restored.y, p.y, 1);
    EXPECT_FLOAT_EQ(restored.scale, p.scale);
    EXPECT_FLOAT_EQ(restored.angle, 0.25f);
}

TEST_F(DemoCityFrameFixture, SavingWithoutAnOpenCityWritesNothing)
{
    ASSERT_TRUE(Show());
    services.file->open = false;
    Hide();
    EXPECT_FALSE(services.settings->Stored("city/CartoFrame/LastPositionScale").isValid());
}

TEST_F(DemoCityFrameFixture, TheRecordsPositionIsReplayedWhenTheMapIsShown)
{
    Cartography::CartoWidget* widget = Show();
    ASSERT_TRUE(widget && widget->Viewport());
    Carto::MapPosition p = widget->GetMapPosition();
    Hide();
    p.scale /= 2;
    CartoFrameInternalData data;
    data.position = p;
    widget = Show(boost::make_shared<System::IFrameContext>(data));
    ASSERT_TRUE(widget);
    EXPECT_FLOAT_EQ(widget->GetMapPosition().scale, p.scale);
}

TEST_F(DemoCityFrameFixture, TheMapScreenShowsTheDemoCityAtItsStoredView)
{
    // The middle of the city, closer than the whole map and turned a little, in the city's
    // stored flat projection.
    services.settings->Store("city/EntryCartoViewFrame/Projection", 2);
    Cartography::CartoWidget* widget = Show();
    ASSERT_TRUE(widget && widget->Viewport());
    Carto::MapPosition p = widget->GetMapPosition();
    p.scale /= 4;
    p.angle = 0.3f;
    SetPosition(*widget, p);
    Hide();
    map->OnCartoDataClosed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    map.reset(new CartoFrameMap(*frame));
    widget = Show();
    ASSERT_TRUE(widget && widget->Viewport());
    EXPECT_EQ(widget->GetProjection(), 2);
    const QImage image = LoadedFrame(*widget);
    EXPECT_EQ(rendertest::compareImageFile(
                  image, QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/cartography/screen/golden/demo_city/expected.png"),
                  QCoreApplication::applicationDirPath() + "/cartography_screen_demo_city")
                  .toStdString(),
              "");
}

// A map widget that keeps the callouts asked of it.
class RecordingWidget : public Cartography::CartoWidget
{
public:
    explicit RecordingWidget(QObject* frame) : CartoWidget(frame) {}
    Cartography::ICallout* CreateCallout(const Cartography::CalloutData& data) override
    {
        callouts.append(data);
        return nullptr;
    }
    QList<Cartography::CalloutData> callouts;
};

// The map object factory: its layer 7, directory objects linked to map objects of any layer.
class ObjectFactory : public System::ActiveObjectFactory<Cartography::ICartoObjectFactory>
{
public:
    ObjectFactory() : ActiveObjectFactory("ObjectFactory") { types_[System::ActiveObjectType(40)] = [] { return 0; }; }
    void Initialize() override {}
    void Register() override
    {
        ActiveObjectFactory::Register();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoObjectFactory>(this);
    }
    const TypeTable& GetTypes() const override { return types_; }
    System::IActiveObjectPtr CreateObject(const System::ActiveObjectType&, const std::int32_t&) override { return {}; }
    ObjectList ListObjects(const System::ActiveObjectType&) override { return {}; }
    ObjectList GetObjectsAt(const System::SpatialRect&, std::int32_t, const System::ActiveObjectType&) override
    {
        return {};
    }
    void FillSortKeys(System::ActiveObjectType, QList<System::ObjectSortRecord>&, void*) override {}
    System::IActiveObjectPtr MakeMapObject(const Cartography::IdentifiedMapObject& hit,
                                           const boost::shared_ptr<System::ISpatialObject>&) override
    {
        return hit.layer == 7 ? Object(hit.id) : nullptr;
    }
    System::IActiveObjectPtr FindLinkedObject(const Cartography::IdentifiedMapObject& hit) override
    {
        return hit.layer == 9 && hit.id == 90 ? Object(1000) : nullptr;
    }
    bool IsObjectLayer(int layer) override { return layer == 7; }
    int GetTypeByLayerCode(const wchar_t*) const override { return 0; }
    const wchar_t* GetLayerCodeOfType(int) const override { return nullptr; }
    int GetMapObjHashCode(const wchar_t*, int) override { return 0; }
    std::wstring GetLayerCodeByIndex(int) override { return {}; }
    QSet<uint> GetLayerHandles() override { return {7}; }

    static System::IActiveObjectPtr Object(int id)
    {
        return System::IActiveObjectPtr(new TestSupport::TestObject(System::ActiveObjectType(40), id));
    }

private:
    TypeTable types_;
};

using WidgetCreator = WFPrivate::WidgetFactoryInfo<Cartography::CartoWidgetBase, CartoFrameMap>;

// The demo city's map screen with a recording widget and the map object factory.
struct TapFixture : DemoCityFrameFixture
{
    WidgetCreator::Creator original = WidgetCreator::instance();
    boost::shared_ptr<System::ComponentHolder> factory = System::MakeComponentHolder(new ObjectFactory);
    RecordingWidget* widget = nullptr;

    TapFixture()
    {
        WidgetCreator::instance() = [](CartoFrameMap* frame) -> Cartography::CartoWidgetBase* {
            return new RecordingWidget(frame);
        };
        map->OnCartoDataOpened();
        widget = dynamic_cast<RecordingWidget*>(Show());
    }
    ~TapFixture() override { WidgetCreator::instance() = original; }

    static Cartography::IdentifiedE3DObject Hit(unsigned layer, unsigned id)
    {
        Cartography::IdentifiedE3DObject hit;
        hit.key = Carto::ComplexId{layer, id};
        hit.point = Carto::Point3d<int>{100 + int(id), 200, 0};
        return hit;
    }
    void Tap(const System::MapPoint& point, const QList<Cartography::IdentifiedE3DObject>& hits)
    {
        map->EventIdentify(Cartography::ScreenPointQueued{1, 2}, point, hits);
    }
};

TEST_F(TapFixture, TheFirstHitThatResolvesOpensItsCallout)
{
    ASSERT_TRUE(widget && widget->Viewport());
    const System::MapPoint inside{100, 200, 0};
    struct Case
    {
        const char* what;
        System::MapPoint point;
        QList<Cartography::IdentifiedE3DObject> hits;
        int object;   // the callout's object id; 0: no callout
        unsigned layer, id;
    } cases[] = {
        {"outside the city", System::MapPoint(), {Hit(7, 5)}, 0, 0, 0},
        {"no map object first, then the factory's layer", inside, {Hit(0, 0), Hit(7, 5)}, 5, 7, 5},
        {"an object linked to the map object wins", inside, {Hit(9, 90)}, 1000, 9, 90},
        {"a layer that is not the factory's resolves to nothing", inside, {Hit(8, 5), Hit(7, 6)}, 6, 7, 6},
        {"an id with a zero part never opens", inside, {Hit(7, 0)}, 0, 0, 0},
        {"nothing resolves", inside, {Hit(8, 1)}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        widget->callouts.clear();
        Tap(c.point, c.hits);
        if (!c.object) {
            EXPECT_TRUE(widget->callouts.isEmpty());
            continue;
        }
        ASSERT_EQ(widget->callouts.size(), 1);
        const Cartography::CalloutData& data = widget->callouts.front();
        ASSERT_TRUE(data.object);
        EXPECT_EQ(data.object->GetId(), c.object);
        EXPECT_EQ(data.key.layer_id, c.layer);
        EXPECT_EQ(data.key.object_id, c.id);
        ASSERT_EQ(data.keys.size(), 1);
        EXPECT_EQ(data.point.x, 100 + int(c.id));
        EXPECT_EQ(data.point.y, 200);
    }
}

TEST_F(TapFixture, ARecordsCalloutIsKeptWhileItsObjectExists)
{
    auto context = System::MakeFrameContext();
    CartoFrameInternalData data;
    Cartography::CalloutData callout;
    callout.key = Carto::ComplexId{7, 5};
    data.callout = callout;
    context->internalData = boost::make_shared<CartoFrameInternalData>(data);
    map->OnContextSet(context, true);
    const auto restored = Cartography::GetOrCreateInternalData(context);
    ASSERT_TRUE(restored->callout);
    ASSERT_EQ(restored->selection.size(), 1);
    EXPECT_EQ(restored->selection[0].object_id, 5u);
}

} // namespace
