#include "CartoWidgetFixture.h"

#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/IDeviceManager.h"
#include "core/services/INotificationConsole.h"

namespace {

using namespace CartographyWidgetTest;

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

    // Each stage lasts the animation's time, half a second when the theme gives none.
    for (const int duration : {400, 0, -20}) {
        widget->LongPressAnimation()->setDuration(duration);
        Key(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(widget->KeyboardLongTouchInterval(), duration > 0 ? duration : 500) << duration;
        widget->OnKeyboardLongTouchStopped();
    }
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
    System::MapPoint GeoToMap(const Core::GeoPoint& p) override
    {
        if (!std::isfinite(p.longitude) || !std::isfinite(p.latitude) || std::fabs(p.longitude) > 100 ||
            std::fabs(p.latitude) > 100)
            return {};
        return {int(p.longitude * 1000), int(p.latitude * 1000), 0};
    }
    // The city lies east of x = 0.
    bool ContainsPoint(const System::MapPoint& point) override { return point.IsValid() && point.x >= 0; }
};

// A place on the map.
class PlaceObject : public System::ActiveObject<Cartography::IActiveGeocodedPoint>
{
public:
    explicit PlaceObject(const System::MapPoint& point) : point_(point) {}
    int GetPointKind() const override { return 2; }
    boost::shared_ptr<System::IActiveObject> GetFoundObject() const override { return {}; }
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
    Cartography::IActiveGeocodedPointPtr GeocodePoint(const System::MapPoint& point, int kind,
                                                      const boost::optional<float>&, const boost::optional<float>&,
                                                      int scaleKey) override
    {
        asked.push_back({point, kind, scaleKey});
        return boost::make_shared<PlaceObject>(point);
    }
    Cartography::IActiveGeocodedPointPtr GeocodeObject(const System::IActiveObjectPtr&, int,
                                                       const boost::optional<System::MapPoint>&,
                                                       const boost::optional<float>&,
                                                       const boost::optional<float>&) override
    {
        return {};
    }
    Cartography::IActiveGeocodedPointPtr MakeCoordinatePoint(const System::MapPoint&, int,
                                                             const boost::optional<float>&,
                                                             const boost::optional<float>&, int) override
    {
        return {};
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

// A data file whose city's view settings cannot be read.
class BrokenDataFile : public CartographyTest::DemoCityDataFile
{
public:
    BrokenDataFile() : DemoCityDataFile(&DemoCity()) {}
    tme::tml::IReadFile* OpenMapViewFile() override { throw std::runtime_error("no view block"); }
};

TEST_F(CartoWidgetFixture, EngineFailureLeavesNoMapViewAndGoesOn)
{
    dataFile.reset();
    dataFile = System::MakeComponentHolder(new BrokenDataFile);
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

// The system's short notices, recorded.
class RecordingToaster : public System::QZComponentBase, public Mobility::ISystemToaster
{
public:
    RecordingToaster() : QZComponentBase("RecordingToaster") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::ISystemToaster>(this);
    }
    bool IsToastAvailable() override { return true; }
    void ShowToast(const QString& text, bool) override { toasts.append(text); }
    QStringList toasts;
};

// The notification console, recorded.
class RecordingConsole : public System::QZComponentBase, public Core::INotificationConsole
{
public:
    RecordingConsole() : QZComponentBase("RecordingConsole") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::INotificationConsole>(this);
    }
    int AddNotification(const Notification& notification) override
    {
        shown.append(notification.text.toString());
        EXPECT_EQ(notification.minimumSeconds, 3);
        EXPECT_EQ(notification.seconds, 0);
        return shown.size();
    }
    void RemoveNotification(int) override {}
    void Clear() override {}
    QGraphicsVortWidget* CreateWidget(QGraphicsItem*) override { return nullptr; }
    QStringList shown;
};

TEST_F(CartoWidgetFixture, MessagesGoToTheConsole)
{
    widget->ShowMessage(QStringLiteral("no console: nothing"));
    auto* console = new RecordingConsole;
    auto holder = System::MakeComponentHolder(console);
    widget->ShowMessage(QStringLiteral("Route found"));
    EXPECT_EQ(console->shown, QStringList{QStringLiteral("Route found")});
}

TEST_F(CartoWidgetFixture, ShowingBeforeTheMapSaysItIsLoading)
{
    auto* toaster = new RecordingToaster;
    auto holder = System::MakeComponentHolder(toaster);
    widget->Init({});
    widget->OnFrameShowing();
    EXPECT_EQ(toaster->toasts, QStringList{QStringLiteral("Loading map...")});
    widget->CreateMapView();
    widget->OnFrameShowing();
    EXPECT_EQ(toaster->toasts.size(), 1);
}

} // namespace
