// Building entrances: the manager's door lookups and polylines, the two arrow layers, and the
// map element that loads a building's entrances in the background and draws them.
// The element's job reports through Qt's queued signal, which ThreadSanitizer cannot see, so
// these tests stay out of the threads executable.

#include "tests/directory/FakeScreens.h"
#include "tests/directory/DirectoryFixture.h"
#include "tests/support/WaitForEvents.h"

#include "core/common/ICartoDynamics.h"
#include "core/common/ICartoFrame.h"
#include "directory/lists/entrances/EntranceArrows.h"
#include "directory/lists/entrances/EntrancesManager.h"
#include "directory/lists/entrances/MapElementBuildingEntrances.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/OrganizationFilial.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>

using TestSupport::WaitForEvents;
using Polyline = QList<Carto::Point2d<int>>;

namespace {

// Filial 1 has the doors 7, 3 and 5 (and a 0), filial 2 only zeros, filial 3 door 9. Building 40
// of layer 1 has the doors 11 and 12 (and door 13 under layer 2).
boost::shared_ptr<VortData::vort_data_file> EntrancesCity()
{
    TestSupport::DirectoryCity city;
    TestSupport::WithDirectoryRows(city);
    city.Index("fil_to_doors", {{1, {7, 0, 3, 5}}, {2, {0, 0}}, {3, {9}}});
    city.Replace("map_to_doors", {{{"obj_map_oid", 40u}, {"obj_layer_id", 1u}, {"door_map_oid", 12u}},
                                  {{"obj_map_oid", 40u}, {"obj_layer_id", 2u}, {"door_map_oid", 13u}},
                                  {{"obj_map_oid", 40u}, {"obj_layer_id", 1u}, {"door_map_oid", 11u}}});
    return city.Open();
}

Polyline Line(std::initializer_list<std::pair<int, int>> points)
{
    Polyline line;
    for (const auto& p : points)
        line.append({p.first, p.second});
    return line;
}

// The map's entrance layer: each door id's polylines (door 5 is a single point, door 7 a line
// in two parts); records which ids it was asked for.
class FakeEntranceLayer : public System::QZComponentBase,
                          public Cartography::IE3DLayersResolver,
                          public Cartography::IE3DLayersData
{
public:
    FakeEntranceLayer() : QZComponentBase("FakeEntranceLayer") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IE3DLayersResolver>(this);
        System::ComponentPrivate::RegisterInterface<Cartography::IE3DLayersData>(this);
    }
    std::uint32_t GetBuildingLayerId() override { return 1; }
    bool HasLayer(const std::wstring& code) override { return hasLayer && code == L"UMLRENTD"; }
    int GetLayerHandle(const std::wstring&) override { return 0; }
    std::wstring GetLayerCode(int) override { return {}; }
    QMap<Cartography::MapObjectRef, System::MapPoint> GetObjectPoints(const QList<Cartography::MapObjectRef>&) override
    {
        return {};
    }
    System::MapPoint GetObjectPoint(const Cartography::MapObjectRef&) override { return {}; }
    QList<Polyline> GetLayerPolylines(const std::wstring& code, const QList<unsigned int>& ids) override
    {
        asked.push_back(ids);
        QList<Polyline> lines;
        if (code != L"UMLRENTD")
            return lines;
        for (const unsigned int id : ids)
            for (const Polyline& line : doors[id])
                lines.append(line);
        return lines;
    }

    bool hasLayer = true;
    std::map<unsigned int, QList<Polyline>> doors = {
        {3, {Line({{3, 0}, {3, 1}})}},
        {5, {Line({{5, 5}})}},
        {7, {Line({{7, 0}, {7, 1}}), Line({{70, 0}, {70, 1}, {70, 2}})}},
        {9, {Line({{9, 0}, {9, 9}})}},
        {11, {Line({{11, 0}, {11, 1}})}},
        {12, {Line({{12, 0}, {12, 1}})}},
    };
    std::vector<QList<unsigned int>> asked;
};

// A primitives layer that keeps its arrows by id.
class ArrowLayer : public Cartography::IDynamicLayerPrimitives
{
public:
    QSet<unsigned int> GetObjectIds() override
    {
        QSet<unsigned int> ids;
        for (const auto& arrow : arrows)
            ids.insert(arrow.first);
        return ids;
    }
    void Activate() override {}
    void RemoveObject(unsigned int id) override { arrows.erase(id); }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    Cartography::DynamicObjectHandle AddCircle(unsigned int, const QString&, const System::MapPoint&, int) override
    {
        return {};
    }
    Cartography::DynamicObjectHandle AddDirectionalPoint(const QString&, const System::MapPoint&,
                                                         const boost::optional<float>&) override
    {
        return {};
    }
    QList<unsigned int> AddEntranceArrows(const QList<EntranceArrowCreationData>& records, const QString& style) override
    {
        QList<unsigned int> ids;
        for (const auto& record : records) {
            arrows[record.id] = record.points;
            ids.append(record.id);
        }
        styles.append(style);
        return ids;
    }

    std::map<unsigned int, Polyline> arrows;
    QStringList styles;
    bool shown = false;
};

class ArrowDynamics : public System::QZComponentBase, public Cartography::ICartoDynamics
{
public:
    ArrowDynamics() : QZComponentBase("ArrowDynamics") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoDynamics>(this);
    }
    boost::shared_ptr<Cartography::IDynamicLayerPrimitives> CreatePrimitivesLayer(const QString& name, bool) override
    {
        auto layer = boost::make_shared<ArrowLayer>();
        layers[name] = layer;
        return layer;
    }
    boost::shared_ptr<Cartography::IDynamicLayerStaticBased> CreateStaticBasedLayer(const QString&) override
    {
        return {};
    }
    // The arrows of the last layer of that name; none when no such layer was made.
    std::map<unsigned int, Polyline> Arrows(const QString& name) const
    {
        const auto it = layers.find(name);
        return it == layers.end() ? std::map<unsigned int, Polyline>() : it->second->arrows;
    }
    std::map<QString, boost::shared_ptr<ArrowLayer>> layers;
};

// The map screen: a frame whose flights the test ends.
class FakeMapScreen : public System::ScreenFrame, public Cartography::ICartoFrame
{
public:
    FakeMapScreen() : ScreenFrame("FakeMapScreen") {}
    void Register() override
    {
        ScreenFrame::Register();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoFrame>(this);
    }
    QGraphicsWidget* GetWidget() override { return nullptr; }
    Carto::MapPosition GetMapPosition() override { return {}; }
    void MoveMap(const boost::optional<System::MapPoint>&, const boost::optional<double>&, const boost::optional<float>&,
                 const boost::optional<std::pair<float, float>>&, const std::vector<System::MapPoint>&, int) override
    {
    }
    void ShowMapPoints(const std::vector<System::MapPoint>&, int, const boost::optional<float>&,
                       const boost::optional<double>&, int) override
    {
    }
    void SetRotationPivot(const boost::optional<System::MapPoint>&) override {}
    bool IsMapShown() override { return GetState() == Shown; }
    void ShowMap() override { ++showMapCalls; }
    bool MoveToLastPoint(const QList<System::MapPoint>& points, const std::function<void()>& finished) override
    {
        flights.push_back(points.last());
        if (flies)
            onLanding = finished;
        return flies;
    }
    void SetShown(bool shown)
    {
        SetState(shown ? Shown : Hidden, boost::make_shared<System::SwitchFrameContext>());
    }

    int showMapCalls = 0;
    bool flies = true;
    std::vector<System::MapPoint> flights;
    std::function<void()> onLanding;
};

class Entrances : public TestSupport::DirectoryTest
{
protected:
    void SetUp() override
    {
        DirectoryTest::SetUp();
        city_->SetFile(EntrancesCity());
        Directory::EntranceArrowsSublayer::ResetArrowIds();
        holders_.push_back(System::MakeComponentHolder(layers_ = new FakeEntranceLayer));
        holders_.push_back(System::MakeComponentHolder(dynamics_ = new ArrowDynamics));
        holders_.push_back(System::MakeComponentHolder(screens_ = new TestSupport::DirectoryScreenManager));
        holders_.push_back(System::MakeComponentHolder(map_ = new FakeMapScreen));
        holders_.push_back(System::MakeComponentHolder(manager_ = new Directory::EntrancesManager));
        holders_.push_back(System::MakeComponentHolder(element_ = new Directory::MapElementBuildingEntrances));
        Resolve<Directory::MapElementBuildingEntrances>();   // initialised, as the registry does on first use
        screens_->current = System::ResolveById<System::IScreenFrame>(map_->GetId());
        map_->SetShown(true);
    }
    void TearDown() override
    {
        screens_->current.reset();
        while (!holders_.empty())
            holders_.pop_back();
        QCoreApplication::processEvents();
        DirectoryTest::TearDown();
    }

    static System::IActiveObjectPtr Filial(int id)
    {
        return Directory::MakeDirectoryObject(Directory::OrganizationFilial::ObjectType(), id);
    }
    // The background layer's arrows as their polylines' first x.
    std::vector<int> Drawn() const
    {
        std::vector<int> xs;
        for (const auto& arrow : dynamics_->Arrows("Entrance_line_opaque"))
            xs.push_back(arrow.second.first().x);
        return xs;
    }
    // Waits until the element's current load reported.
    bool Loaded(const Directory::EntrancePolylines& expected)
    {
        return WaitForEvents([&] { return element_->Entrances() == expected; });
    }

    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
    FakeEntranceLayer* layers_ = nullptr;
    ArrowDynamics* dynamics_ = nullptr;
    TestSupport::DirectoryScreenManager* screens_ = nullptr;
    FakeMapScreen* map_ = nullptr;
    Directory::EntrancesManager* manager_ = nullptr;
    Directory::MapElementBuildingEntrances* element_ = nullptr;
};

TEST_F(Entrances, ManagerAnswersInDoorOrderWithoutShortLines)
{
    const struct
    {
        int filial;
        bool has;
        std::vector<int> xs;   // first x of each polyline
    } filials[] = {{1, true, {3, 7, 70}}, {2, false, {}}, {3, true, {9}}, {4, false, {}}};
    for (const auto& c : filials) {
        SCOPED_TRACE(c.filial);
        EXPECT_EQ(manager_->HasFilialEntrances(c.filial), c.has);
        std::vector<int> xs;
        for (const Polyline& line : manager_->GetFilialEntrances(c.filial))
            xs.push_back(line.first().x);
        EXPECT_EQ(xs, c.xs);
    }
    EXPECT_EQ(layers_->asked.front(), (QList<unsigned int>{3, 5, 7}));

    EXPECT_EQ(manager_->GetMapObjectEntrances({1, 40}).size(), 2);
    EXPECT_EQ(manager_->GetMapObjectEntrances({1, 40}).first().first().x, 11);
    EXPECT_TRUE(manager_->GetMapObjectEntrances({3, 40}).isEmpty());
    EXPECT_EQ(manager_->GetFindEntrancesCaption().toString(), QStringLiteral("Find entrances"));

    // Door records without the map's entrance layer: no entrances.
    layers_->hasLayer = false;
    EXPECT_FALSE(manager_->HasFilialEntrances(1));
}

TEST_F(Entrances, ArrowsGoToBothLayersWithOneCounterAndLayersAreMadeOnlyWhenNeeded)
{
    Directory::EntranceArrows arrows;
    EXPECT_EQ(arrows.GetStyleNames(), QStringList({"Entrance_line_opaque", "Entrance_line_transparent"}));
    arrows.Hide();
    EXPECT_FALSE(arrows.HasLayers());
    EXPECT_TRUE(arrows.GetObjectIds().isEmpty());
    EXPECT_TRUE(arrows.HasLayers());
    arrows.AddEntrances({});
    arrows.AddEntrances({Line({{1, 1}, {2, 2}}), Line({{3, 3}, {4, 4}})});
    EXPECT_EQ(dynamics_->Arrows("Entrance_line_opaque").begin()->first, 1u);
    EXPECT_EQ(dynamics_->Arrows("Entrance_line_opaque").rbegin()->first, 2u);
    EXPECT_EQ(dynamics_->Arrows("Entrance_line_transparent").begin()->first, 3u);
    EXPECT_EQ(dynamics_->layers["Entrance_line_opaque"]->styles.last(), QStringLiteral("dvg:Entrance_line_opaque"));
    EXPECT_EQ(dynamics_->layers["Entrance_line_transparent"]->styles.last(), QStringLiteral("dvg:Entrance_line_transparent"));
    EXPECT_EQ(arrows.GetObjectIds(), (QSet<unsigned int>{1, 2, 3, 4}));
    arrows.Show();
    arrows.Hide();
    arrows.Show();
    EXPECT_TRUE(dynamics_->layers["Entrance_line_opaque"]->shown);
    EXPECT_EQ(arrows.GetObjectIds().size(), 4);

    const Directory::EntranceArrows copy(arrows);
    EXPECT_FALSE(copy.HasLayers());

    // Without the map's dynamic layers nothing is made and no id is taken.
    holders_.erase(holders_.begin() + 1);
    Directory::EntranceArrows unmapped;
    unmapped.AddEntrances({Line({{1, 1}, {2, 2}})});
    EXPECT_FALSE(unmapped.HasLayers());
    Directory::EntranceArrows later;
    holders_.push_back(System::MakeComponentHolder(dynamics_ = new ArrowDynamics));
    later.AddEntrances({Line({{1, 1}, {2, 2}})});
    EXPECT_EQ(dynamics_->Arrows("Entrance_line_opaque").begin()->first, 5u);
}

TEST_F(Entrances, CardRequestOpensTheMapFliesToTheFirstEntranceThenDraws)
{
    map_->SetShown(false);
    manager_->ShowFilialEntrancesOnMap(Filial(1));
    EXPECT_EQ(map_->showMapCalls, 1);
    EXPECT_FALSE(element_->IsShown());
    EXPECT_TRUE(Drawn().empty());

    map_->SetShown(true);
    element_->OnMapFrameVisible();
    ASSERT_TRUE(element_->IsShown());
    ASSERT_TRUE(WaitForEvents([&] { return !map_->flights.empty(); }));
    EXPECT_EQ(map_->flights.front().x, 3);
    EXPECT_EQ(map_->flights.front().y, 1);
    EXPECT_TRUE(Drawn().empty()) << "arrows wait for the landing";
    map_->onLanding();
    EXPECT_EQ(Drawn(), (std::vector<int>{3, 7, 70}));

    // Off and on again: loaded again, no second flight, each entrance drawn once.
    element_->SetShown(false);
    element_->SetShown(false);
    element_->SetShown(true);
    ASSERT_TRUE(WaitForEvents([&] { return dynamics_->layers["Entrance_line_opaque"]->styles.size() == 2; }));
    EXPECT_TRUE(dynamics_->layers["Entrance_line_opaque"]->shown);
    EXPECT_EQ(element_->GetObjectIds().size(), 6);
    EXPECT_EQ(map_->flights.size(), 1u);
    EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(Entrances, AFlightThatDoesNotStartDrawsAtOnceAndNoEntranceMeansNoFlight)
{
    map_->flies = false;
    element_->ShowFilialEntrancesOnMap(Filial(3));
    element_->OnMapFrameVisible();
    ASSERT_TRUE(WaitForEvents([&] { return Drawn() == std::vector<int>{9}; }));

    map_->flies = true;
    map_->flights.clear();
    element_->ShowFilialEntrancesOnMap(Filial(2));
    element_->OnMapFrameVisible();
    ASSERT_TRUE(Loaded({}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(map_->flights.empty());
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(Entrances, MapObjectRequestsDrawAtOnceAndBadRequestsChangeNothing)
{
    manager_->ShowMapObjectEntrances({1, 40});
    ASSERT_TRUE(WaitForEvents([&] { return Drawn() == std::vector<int>{11, 12}; }));
    EXPECT_TRUE(map_->flights.empty());

    element_->ShowMapObjectEntrances({0, 40});
    element_->ShowMapObjectEntrances({1, 0});
    element_->ShowFilialEntrances(System::IActiveObjectPtr());
    manager_->ShowMapObjectEntrances({3, 40});   // no door rows: not passed on
    EXPECT_TRUE(element_->IsShown());
    EXPECT_EQ(Drawn(), (std::vector<int>{11, 12}));
    EXPECT_EQ(element_->CurrentState()->targetMapObject, (Cartography::MapObjectRef{1, 40}));
}

TEST_F(Entrances, ANewRequestReplacesTheRunningOneAndPendingRequestsWaitForTheMap)
{
    element_->ShowFilialEntrances(Filial(1));
    element_->ShowFilialEntrances(Filial(3));
    ASSERT_TRUE(WaitForEvents([&] { return Drawn() == std::vector<int>{9}; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Drawn(), (std::vector<int>{9}));

    map_->SetShown(false);
    element_->ShowFilialEntrances(Filial(1));
    EXPECT_FALSE(element_->IsShown());
    element_->SetShown(true);   // the map is not up: stays pending
    EXPECT_FALSE(element_->IsShown());
    map_->SetShown(true);
    element_->OnMapFrameVisible();
    EXPECT_TRUE(element_->IsShown());
    ASSERT_TRUE(WaitForEvents([&] { return Drawn() == std::vector<int>{3, 7, 70}; }));
}

TEST_F(Entrances, CalloutsOfTheSameFilialKeepTheArrowsOthersHideThem)
{
    element_->ShowFilialEntrances(Filial(1));
    ASSERT_TRUE(WaitForEvents([&] { return Drawn().size() == 3; }));
    element_->OnCalloutDataChanged({1, 500}, Filial(1));
    EXPECT_TRUE(element_->IsShown());
    element_->OnCalloutDataChanged({1, 500}, Filial(3));
    EXPECT_FALSE(element_->IsShown());
    EXPECT_FALSE(dynamics_->layers["Entrance_line_opaque"]->shown);
    element_->OnCalloutDataChanged({1, 500}, System::IActiveObjectPtr());   // nothing shown: nothing to do

    element_->ShowFilialEntrances(Filial(1));
    element_->OnMapHidden();
    EXPECT_FALSE(element_->IsShown());
    element_->OnMapFrameVisible();
    EXPECT_FALSE(element_->IsShown()) << "only a request or the user brings them back";
}

TEST_F(Entrances, StatesCopyTheRequestButNotTheArrowsAndACityChangeForgetsAll)
{
    EXPECT_EQ(element_->GetDynamicLayerNames(), QStringList({"Entrance_line_opaque", "Entrance_line_transparent"}));
    element_->ShowFilialEntrances(Filial(3));
    ASSERT_TRUE(WaitForEvents([&] { return Drawn().size() == 1; }));
    const auto saved = element_->GetState();
    const auto copy = boost::dynamic_pointer_cast<Directory::MapElementBuildingEntrances::State>(saved);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->targetFilial, 3);
    EXPECT_TRUE(copy->shown);
    EXPECT_FALSE(copy->arrows.HasLayers());

    element_->OnMapDataClosed();
    EXPECT_FALSE(element_->IsShown());
    EXPECT_EQ(element_->CurrentState()->targetFilial, 0);

    EXPECT_TRUE(element_->SetState(saved));
    EXPECT_TRUE(element_->IsShown());
    EXPECT_FALSE(element_->SetState(boost::make_shared<Cartography::IMapElement::State>()));
    EXPECT_EQ(element_->CurrentState()->targetFilial, 0);
}

} // namespace
