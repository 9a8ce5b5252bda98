#include "core/common/ICartoData.h"
#include "core/localisation/LocaleFormats.h"
#include "data/container/vort_data_file.h"
#include "search/filters/FilterEngine.h"
#include "search/filters/FilterEnumerators.h"
#include "search/filters/FiltersWrapper.h"
#include "search/unifilter/FilterList.h"
#include "search/unifilter/FiltersFactory.h"
#include "system/objects/ActiveObjectType.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/core/datafiles/FakeCity.h"
#include "tests/search/filters/FilterCityFixture.h"
#include "tests/search/filters/HandFilters.h"

#include <QCryptographicHash>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using Core::FiltersWrapper;

using TestSupport::HandList;

QString Md4(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md4).toHex());
}

TEST(FiltersWrapperKey, DigestsWhatIsSwitchedOnAndTheCircle)
{
    struct Case
    {
        const char* name;
        std::function<void(HandList&, FiltersWrapper&)> set;
        QByteArray digested; // empty: null key
    };
    const QByteArray circle = QByteArray("ByCircle;") + QByteArray("\x05\x00\x00\x00\xfe\xff\xff\xff\x10\x27\x00\x00", 12);
    const Case cases[] = {
        {"nothing on", [](HandList&, FiltersWrapper&) {}, QByteArray()},
        {"web site", [](HandList& h, FiltersWrapper&) { h.web->SetOn(true); }, "HasWebSite;"},
        {"switches, off groups add nothing",
         [](HandList& h, FiltersWrapper&) {
             h.rubrics->GetSwitchGroups()[0]->switches[1]->SetOn(true);
             h.rubrics->GetSwitchGroups()[0]->switches[0]->SetOn(true);
             h.attributes->GetSwitchGroups()[0]->switches[1]->SetOn(true);
         },
         "Rubrics:g1:12;13;ExtraAttributes:g1:parking;"},
        {"circle alone", [](HandList&, FiltersWrapper& w) { w.SetCircle(5, -2, 10000); }, circle},
        {"switch and circle",
         [](HandList& h, FiltersWrapper& w) {
             h.rubrics->GetSwitchGroups()[1]->switches[0]->SetOn(true);
             w.SetCircle(5, -2, 10000);
         },
         QByteArray("Rubrics:g2:14;") + circle},
    };
    for (const Case& c : cases) {
        HandList hand;
        FiltersWrapper wrapper;
        wrapper.filter_list = hand.list;
        c.set(hand, wrapper);
        wrapper.ClearCaption();
        const QString key = wrapper.Caption();
        if (c.digested.isEmpty())
            EXPECT_TRUE(key.isNull()) << c.name;
        else
            EXPECT_EQ(key, Md4(c.digested)) << c.name;
    }
}

TEST(FiltersWrapperKey, EquivalentWrappersHaveListsWithTheSameKey)
{
    HandList first_hand, second_hand;
    FiltersWrapper first, second, bare, other_bare;
    first.filter_list = first_hand.list;
    second.filter_list = second_hand.list;
    first_hand.web->SetOn(true);
    second_hand.web->SetOn(true);
    EXPECT_TRUE(first.IsEquivalent(&second));
    EXPECT_TRUE(second.IsEquivalent(&first));
    EXPECT_TRUE(bare.IsEquivalent(&bare));
    EXPECT_FALSE(bare.IsEquivalent(&other_bare)) << "no lists, not equivalent";
    EXPECT_FALSE(first.IsEquivalent(&bare));

    second_hand.web->SetOn(false);
    second.ClearCaption();
    EXPECT_FALSE(first.IsEquivalent(&second));
}

TEST(FiltersWrapperKey, StatesComeFromAnotherWrappersList)
{
    HandList source_hand, target_hand;
    FiltersWrapper source, target;
    source.filter_list = source_hand.list;
    source_hand.attributes->GetSwitchGroups()[0]->switches[0]->SetOn(true);
    source_hand.web->SetOn(true);
    target.filter_list = target_hand.list;

    target.CopyStatesFrom(source);
    EXPECT_TRUE(target_hand.attributes->IsOnSwitch("wifi"));
    EXPECT_TRUE(target_hand.web->IsOn());
    EXPECT_EQ(target.Caption(), source.Caption());
}

TEST(FiltersWrapperKey, NearMeCaptionShowsWholeMetres)
{
    struct Case
    {
        int radius;
        int metres; // -1: null caption
    };
    for (const Case c : {Case{150000, 1500}, Case{99, 0}, Case{0, -1}, Case{-5, -1}}) {
        FiltersWrapper wrapper;
        wrapper.circle_radius = c.radius;
        const QString caption = FiltersWrapper::NearMeCaption(wrapper).toString();
        if (c.metres < 0) {
            EXPECT_TRUE(caption.isEmpty()) << c.radius;
            continue;
        }
        const QString distance = Core::FormatDistance(c.metres, System::UIString("%1%2")).toString();
        EXPECT_EQ(caption, QStringLiteral("Near me | ") + distance) << c.radius;
    }
}

// The filter city open, the engine registered, and a wrapper over filials 3, 1 and 2: filial
// 1 stands at (100, 200), filial 2 at (3000, -3000), filial 3 has no address.
class FiltersWrapperCityTest : public TestSupport::FilterCityTest
{
protected:
    void SetUp() override
    {
        FilterCityTest::SetUp();
        Core::FiltersInitData data;
        data.class_id = fil_;
        data.ids = {3, 1, 2};
        wrapper_->SetLoadedResult(data);
    }

    QList<int> Applied()
    {
        QList<int> ids{3, 1, 2};
        wrapper_->Apply(fil_, ids);
        return ids;
    }

    boost::shared_ptr<FiltersWrapper> wrapper_ = boost::make_shared<FiltersWrapper>();
};

TEST_F(FiltersWrapperCityTest, ANearMeListKeepsWhatLiesInsideTheCircle)
{
    wrapper_->SetCircle(0, 0, 300);
    EXPECT_EQ(Applied(), (QList<int>{1}));
    ASSERT_TRUE(wrapper_->HasFilterList());
    const QString inner = wrapper_->Caption();
    EXPECT_EQ(inner.size(), 32);
    EXPECT_FALSE(wrapper_->HasActiveFilter()) << "applied since the circle was set";

    wrapper_->SetCircle(0, 0, 5000);
    EXPECT_TRUE(wrapper_->HasActiveFilter()) << "the wider circle must be applied";
    EXPECT_EQ(Applied(), (QList<int>{1, 2}));
    EXPECT_NE(wrapper_->Caption(), inner);

    wrapper_->SetCircle(0, 0, 0);
    EXPECT_EQ(Applied(), (QList<int>{3, 1, 2})) << "no circle, nothing filtered";
    EXPECT_TRUE(wrapper_->Caption().isNull());
}

TEST_F(FiltersWrapperCityTest, RefreshBuildsOnceAndTakesOverInheritedStates)
{
    wrapper_->Refresh();
    ASSERT_TRUE(wrapper_->HasFilterList());
    const auto built = wrapper_->filter_list;
    wrapper_->Refresh();
    EXPECT_EQ(wrapper_->filter_list, built);
    EXPECT_TRUE(wrapper_->Caption().isNull()) << "nothing restricts the list";

    auto other = boost::make_shared<FiltersWrapper>();
    other->InheritStatesFrom(wrapper_);
    EXPECT_EQ(other->state_source, built);
    other->Refresh();
    EXPECT_FALSE(other->state_source);
    EXPECT_FALSE(other->HasFilterList()) << "no loaded result, no list";

    auto empty = boost::make_shared<FiltersWrapper>();
    wrapper_->InheritStatesFrom(empty);
    EXPECT_FALSE(wrapper_->state_source);
}

// Filial 2 has rubric 7 of its own; filial 1 rubric 5 through its organization.
TEST_F(FiltersWrapperCityTest, APresetRubricIsSwitchedOnWhenTheListIsBuilt)
{
    struct Case
    {
        int rubric;
        QList<int> kept;
    };
    for (const Case& c : {Case{7, {2}}, Case{5, {1}}, Case{99, {3, 1, 2}}}) {
        wrapper_->Reset();
        wrapper_->SetPreselection(c.rubric, "wifi");
        EXPECT_EQ(Applied(), c.kept) << c.rubric;
        EXPECT_TRUE(wrapper_->HasFilterList());
        EXPECT_EQ(wrapper_->Caption().isNull(), c.rubric == 99) << "the key shows the switched rubric";
    }
}

TEST_F(FiltersWrapperCityTest, AWebSiteToggleFiltersAndChangesTheKey)
{
    wrapper_->Refresh();
    EXPECT_TRUE(wrapper_->Caption().isNull());
    const auto enumerator = wrapper_->CreateEnumerator();
    Core::SwitchInfo web;
    for (; !enumerator->AtEnd(); enumerator->Next()) {
        enumerator->GetSwitchInfo(web);
        if (web.filter->GetId() == "HasWebSite")
            break;
    }
    ASSERT_FALSE(enumerator->AtEnd()) << "filial 1 has a web site, the others none";
    EXPECT_EQ(web.filter->GetId(), "HasWebSite");
    EXPECT_EQ(web.filter->GetOrder(), 30);
    EXPECT_FALSE(web.on);

    web.SetOn(true);
    wrapper_->ClearCaption();
    EXPECT_EQ(wrapper_->Caption(), Md4("HasWebSite;"));
    EXPECT_EQ(Applied(), QList<int>{1});
    web.SetOn(false);
    wrapper_->ClearCaption();
    EXPECT_TRUE(wrapper_->Caption().isNull());
    EXPECT_EQ(Applied(), (QList<int>{3, 1, 2}));
}

// Filial 1 pays cash (type 1), stands at (100, 200) and has a web site; filial 2 pays by
// transfer (type 3) and has rubric 7.
TEST_F(FiltersWrapperCityTest, SwitchesOfSeveralFiltersCombine)
{
    wrapper_->Refresh();
    const auto list = wrapper_->filter_list;
    ASSERT_TRUE(Core::FilterEngine::SetSwitch(list, "Payment", "cash", true));
    wrapper_->ClearCaption();
    const QString cash = wrapper_->Caption();
    EXPECT_EQ(cash, Md4("Payment:Payment:cash;"));
    EXPECT_EQ(Applied(), QList<int>{1});

    ASSERT_TRUE(Core::FilterEngine::SetSwitch(list, "Payment", "transfer", true));
    wrapper_->ClearCaption();
    EXPECT_NE(wrapper_->Caption(), cash);
    EXPECT_EQ(Applied(), (QList<int>{1, 2})) << "payment types combine with any";

    ASSERT_TRUE(Core::FilterEngine::SetSwitch(list, "Rubrics", "7", true));
    EXPECT_EQ(Applied(), QList<int>{2}) << "filters combine with all";
    wrapper_->SetCircle(0, 0, 300);
    EXPECT_TRUE(Applied().isEmpty()) << "filial 2 lies outside the circle";
    EXPECT_TRUE(Core::FilterEngine::IsFilterOn(list, "Payment"));
    EXPECT_FALSE(Core::FilterEngine::IsFilterOn(list, "HasWebSite"));
}

// Filial 1 is open round the clock, filials 2 and 3 share a Monday schedule, 4 names none, 5 a
// schedule that is no XML and 6 a row past the table: whatever the time of the run, "open now"
// keeps filial 1 and never 4, 5 or 6, and keeps 2 and 3 together.
TEST_F(FiltersWrapperCityTest, OpenNowAndRoundTheClockFollowTheSchedules)
{
    Core::FiltersInitData data;
    data.class_id = fil_;
    data.ids = {6, 5, 4, 3, 2, 1};
    wrapper_->SetLoadedResult(data);
    wrapper_->Refresh();
    const auto list = wrapper_->filter_list;
    ASSERT_TRUE(Core::FilterEngine::SetSwitch(list, "WorkTime", "IsWorkingAt", true));
    wrapper_->ClearCaption();
    EXPECT_EQ(wrapper_->Caption(), Md4("WorkTime:WorkTime:IsWorkingAt;"));
    QList<int> ids{6, 5, 4, 3, 2, 1};
    wrapper_->Apply(fil_, ids);
    EXPECT_TRUE(ids == (QList<int>{1}) || ids == (QList<int>{3, 2, 1})) << ids.size();

    ASSERT_TRUE(Core::FilterEngine::SetSwitch(list, "WorkTime", "IsWorkingAt", false));
    ASSERT_TRUE(Core::FilterEngine::SetSwitch(list, "WorkTime", "IsRoundTheClock", true));
    ids = {6, 5, 4, 3, 2, 1};
    wrapper_->Apply(fil_, ids);
    EXPECT_EQ(ids, QList<int>{1});
}

// Filials 1 and 3 take cards, filial 2 takes cash.
TEST_F(FiltersWrapperCityTest, AnAttributeToggleFiltersAndChangesTheKey)
{
    wrapper_->Refresh();
    const auto list = wrapper_->filter_list;
    ASSERT_TRUE(Core::FilterEngine::SetSwitch(list, "ExtraAttributes", "cd", true));
    wrapper_->ClearCaption();
    EXPECT_EQ(wrapper_->Caption(), Md4("ExtraAttributes:payment:cd;"));
    EXPECT_EQ(Applied(), (QList<int>{3, 1}));
    ASSERT_TRUE(Core::FilterEngine::SetSwitch(list, "ExtraAttributes", "cs", true));
    EXPECT_EQ(Applied(), (QList<int>{3, 1, 2})) << "one category combines with any";
}

} // namespace

namespace {

// The map engine's component as the filters see it: counts its requests, has no map.
class CountingMapData : public System::QZComponentBase, public Cartography::ICartoDataRaw
{
public:
    CountingMapData() : QZComponentBase("CountingMapData") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoDataRaw>(this);
    }
    boost::shared_ptr<Carto::Carto> GetCarto() override
    {
        ++requests;
        return nullptr;
    }
    boost::shared_ptr<Carto::ILayerProxy> GetRoadLayer() override { return nullptr; }
    int requests = 0;
};

} // namespace

// Stations take their points from the map: a near-me list of stations asks for it when built.
TEST_F(FiltersWrapperCityTest, ANearMeStationListPreparesTheMapProxy)
{
    engine_->PrepareMapProxy(); // no map component: nothing happens
    auto* map = new CountingMapData;
    const auto mapHolder = System::MakeComponentHolder(map);
    const struct
    {
        bool stations;
        int radius;
        int requests;
    } cases[] = {{true, 300, 1}, {true, 0, 0}, {false, 300, 0}};
    for (const auto& c : cases) {
        map->requests = 0;
        Core::FiltersInitData data;
        data.class_id = c.stations ? Core::FilterEngine::StationClassId() : fil_;
        data.ids = {1, 2};
        auto wrapper = boost::make_shared<FiltersWrapper>();
        wrapper->SetLoadedResult(data);
        wrapper->SetCircle(0, 0, c.radius);
        wrapper->Refresh();
        EXPECT_EQ(map->requests, c.requests) << c.stations << " " << c.radius;
    }
    engine_->PrepareMapProxy();
    EXPECT_EQ(map->requests, 1) << "asked on every call";
}
