#include "tests/directory/DirectoryFixture.h"
#include "tests/directory/FakeScreens.h"
#include "tests/directory/lists/FrameSwitches.h"

#include "cartography/screen/IReferencePoint.h"
#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/ICartoData.h"
#include "core/common/ICartoObjectAddress.h"
#include "core/common/ICoordinateTransformation.h"
#include "core/common/IGeocoder.h"
#include "directory/navigation/DirectoryNavigation.h"
#include "directory/objects/Metarubric.h"
#include "directory/objects/Rubric3.h"
#include "location/position/ILocationService.h"
#include "search/screens/LastSearchSession.h"
#include "statistics/UsageCollector.h"
#include "statistics/YellowClickGlobalData.h"

// The services the directory's navigation reads around a screen switch: the phone's position
// turned into a reference point, the current switch's data, and the statistics it records.
namespace {

namespace ts = TestSupport;
using Directory::DirectoryNavigation;
using Directory::SortOrder;

class Phone : public System::QZComponentBase, public Location::ILocationService
{
public:
    Phone() : QZComponentBase("Phone") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Location::ILocationService>(this);
    }
    void Start() override {}
    void Stop() override {}
    void SetSubserviceEnabled(const char*, bool) override {}
    bool IsAnySubserviceEnabled() override { return true; }
    bool IsSubserviceEnabled(const char*) override { return true; }
    bool IsAnySubserviceStarted() override { return true; }
    bool IsSubserviceStarted(const char*) override { return true; }
    qzLocation::Data::Location GetLocation() override { return location; }
    qzLocation::Data::SignalSourcesSharedPtr GetSignalSources() override { return {}; }
    int GetLocServiceAuthorizationStatus() override { return 0; }
    System::UIString GetServiceDisabledMessage() override { return {}; }

    qzLocation::Data::Location location;
};

// A city east of longitude 0 whose map point is the degrees times 1000.
class City : public System::QZComponentBase, public Cartography::ICartoData, public Core::ICoordinateTransformationGeo
{
public:
    City() : QZComponentBase("City") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoData>(this);
        System::ComponentPrivate::RegisterInterface<Core::ICoordinateTransformationGeo>(this);
    }
    Core::GeoPoint MapToGeo(const System::MapPoint&) override { return {}; }
    bool ReadStyleFile(const std::string&, std::vector<char>&) override { return false; }
    bool ContainsGeoPoint(const Core::GeoPoint& point) override { return point.longitude > 0; }
    bool LocalToGeo(const Core::MapPoint&, Core::GeoPoint&) override { return false; }
    bool LocalToLocation(const Core::MapPoint&, qzLocation::Data::Location&) override { return false; }
    bool LocalRectToGeo(const Core::MapRect&, Core::GeoRect&) override { return false; }
    bool GeoToLocal(const Core::GeoPoint& in, Core::MapPoint& out) override
    {
        out.x = int(in.longitude * 1000);
        out.y = int(in.latitude * 1000);
        return true;
    }
    bool LocationToLocal(const qzLocation::Data::Location&, Core::MapPoint&) override { return false; }
    bool GeoRectToLocal(const Core::GeoRect&, Core::MapRect&) override { return false; }
    std::string SpheroidName() override { return "WGS84"; }
};

class Place : public System::ActiveObject<Cartography::IActiveGeocodedPoint>
{
public:
    explicit Place(System::MapPoint at) : at(at) {}
    System::ActiveObjectType GetType() const override { return 2; }
    std::int32_t GetId() const override { return at.x; }
    System::UIString GetTypeCaption() const override { return {}; }
    int GetPointKind() const override { return 1; }
    boost::shared_ptr<System::IActiveObject> GetFoundObject() const override { return nullptr; }
    const System::MapPoint at;
};

// Names every point; remembers how it was asked.
class Geocoder : public System::QZComponentBase, public Cartography::IGeocoder
{
public:
    Geocoder() : QZComponentBase("Geocoder") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IGeocoder>(this);
    }
    Cartography::IActiveGeocodedPointPtr GeocodeObject(const System::IActiveObjectPtr&, int,
                                                       const boost::optional<System::MapPoint>&,
                                                       const boost::optional<float>&, const boost::optional<float>&) override
    {
        return nullptr;
    }
    Cartography::IActiveGeocodedPointPtr GeocodePoint(const System::MapPoint& point, int kind, const boost::optional<float>&,
                                                      const boost::optional<float>&, int scaleKey) override
    {
        asked.push_back({kind, scaleKey});
        return boost::make_shared<Place>(point);
    }
    Cartography::IActiveGeocodedPointPtr MakeCoordinatePoint(const System::MapPoint&, int, const boost::optional<float>&,
                                                             const boost::optional<float>&, int) override
    {
        return nullptr;
    }
    std::vector<std::pair<int, int>> asked;
};

class ReferencePoint : public System::QZComponentBase, public Cartography::IReferencePoint
{
public:
    ReferencePoint() : QZComponentBase("ReferencePoint") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IReferencePoint>(this);
    }
    void SetData(const Data& d) override { data = boost::make_shared<Data>(d); }
    void SetSharedData(const boost::shared_ptr<Data>& d) override { data = d; }
    void SetPoint(const System::IActiveObjectPtr& object) override { data = boost::make_shared<Data>(object, 0, 1); }
    void SetPointWithRadius(const System::IActiveObjectPtr& object, const int& radius, int kind) override
    {
        data = boost::make_shared<Data>(object, radius, kind);
    }
    boost::shared_ptr<Data> GetData() override { return data; }
    boost::shared_ptr<Data> data;
};

class UsageCounter : public System::QZComponentBase, public Statistics::Private::ICollector
{
public:
    UsageCounter() : QZComponentBase("UsageCounter") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Statistics::Private::ICollector>(this);
    }
    void AddAction(const Statistics::Private::UsageAction& action, int count) override
    {
        actions.push_back(action);
        counts.push_back(count);
    }
    std::vector<Statistics::Private::UsageAction> actions;
    std::vector<int> counts;
};

// A building's address as the map names it.
class Address : public System::ActiveObject<System::IActiveObject>, public Cartography::ICartoObjectAddress
{
public:
    System::ActiveObjectType GetType() const override { return 77; }
    std::int32_t GetId() const override { return 123456; }
    System::UIString GetTypeCaption() const override { return {}; }
    QStringList GetAddressNames() const override { return {QStringLiteral("Main street 1")}; }
    QString GetCaptionText() const override { return QStringLiteral("Main street 1"); }
};

class Session : public Search::LastSearchSession
{
public:
    explicit Session(System::IActiveObjectPtr object) : point(std::move(object), 500, 1) {}
    QString GetPhrase() const override { return QStringLiteral("cafe"); }
    const Cartography::IReferencePoint::Data& GetReferencePoint() const override { return point; }
    void RecordPhraseWithoutResults(const QString&) override {}
    void RecordChosenObject(int, int) override {}
    Cartography::IReferencePoint::Data point;
};

// A screen manager with the current switch's data containers.
class SwitchScreens : public ts::DirectoryScreenManager
{
public:
    System::IFrameContextContainer<System::IFrameGlobalData>* GetGlobalData() override { return &global; }
    System::IFrameContextContainer<System::IFrameLocalData>* GetLocalData() override { return &local; }
    System::IFrameContextContainer<System::IFrameGlobalData> global;
    System::IFrameContextContainer<System::IFrameLocalData> local;
};

class NavigationServices : public ts::DirectoryTest
{
protected:
    void SetUp() override
    {
        ts::DirectoryTest::SetUp();
        Statistics::Private::ICollector::ForgetInstance();
        screens_ = Add(new SwitchScreens);
    }
    void TearDown() override
    {
        holders_.clear();
        Statistics::Private::ICollector::ForgetInstance();
        ts::DirectoryTest::TearDown();
    }
    template <class T>
    T* Add(T* component)
    {
        holders_.push_back(System::MakeComponentHolder(component));
        return component;
    }
    // Every service the reference point needs, with the phone at (`longitude`, 10) to `accuracy`.
    void AddPositionServices(double longitude, double accuracy)
    {
        phone_ = Add(new Phone);
        phone_->location = qzLocation::Data::Location(longitude, 10, accuracy);
        Add(new City);
        geocoder_ = Add(new Geocoder);
        reference_ = Add(new ReferencePoint);
    }

    SwitchScreens* screens_ = nullptr;
    Phone* phone_ = nullptr;
    Geocoder* geocoder_ = nullptr;
    ReferencePoint* reference_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(NavigationServices, ThePhonesPositionBecomesTheReferencePointWhenItIsGoodEnough)
{
    struct Case
    {
        const char* what;
        double longitude, accuracy;
        int sortType;
    };
    const Case cases[] = {
        {"accurate to 3000 m", 20, 3000, 2},
        {"accurate to 3000.5 m", 20, 3000.5, 0},
        {"outside the city", -20, 100, 0},
        {"no accuracy", 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holders_.resize(1);   // the screen manager stays
        AddPositionServices(c.longitude, c.accuracy);
        const SortOrder order = DirectoryNavigation::SetReferencePointFromPosition();
        EXPECT_EQ(order, (SortOrder{c.sortType, 0, 1}));
        if (c.sortType == 2) {
            ASSERT_TRUE(reference_->data);
            const auto* place = dynamic_cast<const Place*>(reference_->data->object.get());
            ASSERT_TRUE(place);
            EXPECT_EQ(place->at.x, 20000);
            EXPECT_EQ(reference_->data->kind, 1);
            EXPECT_EQ(geocoder_->asked, (std::vector<std::pair<int, int>>{{1, 1400}}));
        } else {
            EXPECT_FALSE(reference_->data);
        }
    }
    holders_.resize(1);
    EXPECT_EQ(DirectoryNavigation::SetReferencePointFromPosition(), SortOrder()) << "no services";
    EXPECT_FALSE(DirectoryNavigation::LocationNow().IsValid());
}

TEST_F(NavigationServices, TheCurrentSwitchsDataAreReadOrAbsent)
{
    EXPECT_EQ(DirectoryNavigation::GetCurrentClickSource(), 0);
    EXPECT_FALSE(DirectoryNavigation::GetLastSearchReferencePoint());
    EXPECT_FALSE(DirectoryNavigation::GetCurrentExternalFilter());
    EXPECT_FALSE(DirectoryNavigation::IsCurrentFrameSearchOnly());

    Statistics::YellowClickGlobalData::Put(screens_->global, Statistics::YellowClickGlobalData::SearchSource);
    const System::IActiveObjectPtr object = boost::make_shared<Place>(System::MapPoint{7, 8, 0});
    screens_->local.Set(boost::shared_ptr<Search::LastSearchSession>(boost::make_shared<Session>(object)));
    EXPECT_EQ(DirectoryNavigation::GetCurrentClickSource(), 0x7FFFFFFC);
    const auto point = DirectoryNavigation::GetLastSearchReferencePoint();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->object, object);
    EXPECT_EQ(point->radius, 500);

    // Only a screen registered under the search-only name counts.
    auto* searchOnly = Add(new ts::FakeFrame<Directory::IRubric0Frame>("SearchOnlyFrame"));
    searchOnly->AddNames({"frame_assumes_opening_by_search_only"});
    auto* other = Add(new ts::FakeFrame<Directory::IRubric0Frame>("OtherFrame"));
    screens_->current = System::IScreenFramePtr(other, [](System::IScreenFrame*) {});
    EXPECT_FALSE(DirectoryNavigation::IsCurrentFrameSearchOnly());
    screens_->current = System::IScreenFramePtr(searchOnly, [](System::IScreenFrame*) {});
    EXPECT_TRUE(DirectoryNavigation::IsCurrentFrameSearchOnly());
}

TEST_F(NavigationServices, TheBusinessContextTypeIsThreeWithoutACollectorOrContext)
{
    EXPECT_EQ(DirectoryNavigation::GetBusinessStatContextType(), 3);
    auto* collector = Add(new ts::BusinessStatStack);
    EXPECT_EQ(DirectoryNavigation::GetBusinessStatContextType(), 3);
    collector->PushContext(boost::make_shared<Statistics::KXBusinessStat::RubricContext>(12));
    EXPECT_EQ(DirectoryNavigation::GetBusinessStatContextType(), 2);
}

TEST_F(NavigationServices, AChosenRubricIsCountedWithItsClickSourceOnlyFromASearch)
{
    auto* usage = Add(new UsageCounter);
    auto* business = Add(new ts::BusinessStatStack);
    auto* list = Add(new ts::FakeOrganizationList);
    const System::IActiveObjectPtr rubric = manager_->CreateObject(Directory::Rubric3::ObjectType(), 1);
    ASSERT_TRUE(rubric);

    for (int source : {0, 0x7FFFFFFB, 0x7FFFFFFC}) {
        SCOPED_TRACE(source);
        usage->actions.clear();
        if (source != 0)
            Statistics::YellowClickGlobalData::Put(screens_->global, source);
        rubric->Open();
        ASSERT_EQ(usage->actions.size(), 1u);
        const Statistics::Private::UsageAction& action = usage->actions[0];
        EXPECT_EQ(action.group, 2);
        EXPECT_EQ(action.classId, Directory::Rubric3::ObjectType());
        EXPECT_EQ(action.objectId, 1);
        EXPECT_EQ(action.source, source == 0x7FFFFFFC ? source : 0);
        EXPECT_EQ(usage->counts.back(), 1);
    }
    ASSERT_EQ(business->events.size(), 3u);
    EXPECT_TRUE(business->events[0].rubricUid);
    EXPECT_TRUE(business->events[0].text.isEmpty()) << "not opened from a search-only screen";
    EXPECT_FALSE(business->events[0].longitude) << "no location: no coordinates";

    // The list opens with the rubric's click context and, after a search near a point, by distance
    // around that point.
    ASSERT_EQ(list->shown.size(), 3u);
    EXPECT_EQ(list->shown[0].sortOrder, SortOrder());
    const System::IActiveObjectPtr near = boost::make_shared<Place>(System::MapPoint{7, 8, 0});
    screens_->local.Set(boost::shared_ptr<Search::LastSearchSession>(boost::make_shared<Session>(near)));
    rubric->Open();
    ASSERT_EQ(list->shown.size(), 4u);
    EXPECT_EQ(list->shown.back().sortOrder.type, 2);
    EXPECT_EQ(list->shown.back().itemFlags, 128);
}

TEST_F(NavigationServices, AMetarubricMarksTheClickContextAndIsCounted)
{
    auto* usage = Add(new UsageCounter);
    Add(new ts::FakeOrganizationList);
    Directory::Metarubric metarubric(1);
    metarubric.Open();
    const auto click = Statistics::YellowClickGlobalData::Get(screens_->global);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->clickSource, 0x7FFFFFFB);
    ASSERT_EQ(usage->actions.size(), 1u);
    EXPECT_EQ(usage->actions[0].classId, Directory::Metarubric::ObjectType());
    EXPECT_EQ(usage->actions[0].objectId, 1);
}

TEST_F(NavigationServices, ServiceOrganizationsOfABuildingOpenAsAServiceList)
{
    auto* list = Add(new ts::FakeOrganizationList);
    DirectoryNavigation::ShowServiceOrganizations(boost::make_shared<Address>());
    DirectoryNavigation::ShowServiceOrganizations(boost::make_shared<Place>(System::MapPoint{1, 2, 0}));
    ASSERT_EQ(list->shown.size(), 2u);
    const auto& building = list->shown[0];
    ASSERT_EQ(building.objects.size(), 1);
    EXPECT_EQ(building.objects[0].type, 77);
    EXPECT_EQ(building.objects[0].id, 123456);
    EXPECT_EQ(building.caption.toString(), QStringLiteral("Services"));
    EXPECT_EQ(building.subtitle.toString(), QStringLiteral("0 organization(s)"));
    EXPECT_EQ(building.itemFlags, 128);
    EXPECT_TRUE(building.distanceSortAllowed && !*building.distanceSortAllowed);
    EXPECT_EQ(building.statEventKind, 1);
    EXPECT_FALSE(list->contexts[0]);

    const auto& notABuilding = list->shown[1];   // no address object: the record as it is made
    EXPECT_TRUE(notABuilding.objects.isEmpty());
    EXPECT_TRUE(notABuilding.caption.toString().isEmpty());
    EXPECT_EQ(notABuilding.itemFlags, 0);
    EXPECT_FALSE(notABuilding.distanceSortAllowed);
    EXPECT_EQ(notABuilding.statEventKind, 0);
}

} // namespace
