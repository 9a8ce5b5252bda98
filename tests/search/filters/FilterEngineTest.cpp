#include "data/container/vort_data_file.h"
#include "search/filters/FilterEngine.h"
#include "search/unifilter/FilterByCircle.h"
#include "search/unifilter/FilterList.h"
#include "search/unifilter/IDataProvider.h"
#include "search/unifilter/IStopper.h"
#include "system/objects/ActiveObjectType.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/core/datafiles/DataFileFixture.h"
#include "tests/core/datafiles/FakeCity.h"
#include "tests/search/filters/FilterCityFixture.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Stands for the open city's provider factory in tests that bring their own.
class NoTablesFactory : public UniFilter::IDataProviderFactory
{
public:
    boost::shared_ptr<UniFilter::IDataProvider> CreateDataProvider() override { return nullptr; }
    int GetTableIndex(const std::string&) override { return -1; }
};

// The engine with a way to put in a factory.
class EngineWithFactory : public Core::FilterEngine
{
public:
    using FilterEngine::SetProviderFactory;
};

class FilterEngineTest : public TestSupport::DataFileHome
{
};

TEST_F(FilterEngineTest, RegistersAsItsOwnClassAndDropsTheFactoryWhenTheCityCloses)
{
    auto* engine = new EngineWithFactory;
    Add(engine);
    const auto resolved = Resolve<Core::FilterEngine>();
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved.get(), engine);

    ASSERT_EQ(dataFile_->OpenDataFile(WriteCity("a.qzdat")), 1);
    const auto factory = boost::make_shared<NoTablesFactory>();
    engine->SetProviderFactory(factory);
    EXPECT_EQ(engine->GetProviderFactory(), factory);

    dataFile_->CloseDataFile();
    EXPECT_EQ(factory.use_count(), 1) << "the closed city's factory is let go";
    const auto next = engine->GetProviderFactory();
    ASSERT_TRUE(next);
    EXPECT_NE(next, factory);
    EXPECT_EQ(next->GetTableIndex("fil"), -1);
    EXPECT_NE(engine->GetProviderFactory(), next) << "a factory over no city is not kept";
}

class FilterEngineCityTest : public TestSupport::FilterCityTest
{
};

TEST_F(FilterEngineCityTest, KnowsTheTablesOfOrganizationsFilialsAndStations)
{
    const auto factory = engine_->GetProviderFactory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(engine_->GetProviderFactory(), factory) << "kept while the city is open";
    EXPECT_EQ(engine_->GetTableIndex(fil_), factory->GetTableIndex("fil"));
    EXPECT_EQ(engine_->GetTableIndex(System::GetActiveObjectClassId("inf:org")), factory->GetTableIndex("org"));
    EXPECT_EQ(engine_->GetTableIndex(Core::FilterEngine::StationClassId()), factory->GetTableIndex("ctr_station"));
    EXPECT_GE(engine_->GetTableIndex(fil_), 0);

    const int rubric = System::GetActiveObjectClassId("inf:rub3");
    EXPECT_EQ(engine_->GetTableIndex(rubric), -1);
    EXPECT_FALSE(engine_->CreateFilterList(rubric, {1, 2}));
    QList<int> ids{1, 2};
    engine_->ApplyFilterList(engine_->CreateFilterList(fil_, {1}), rubric, &ids, nullptr);
    EXPECT_EQ(ids, (QList<int>{1, 2}));

    engine_->OnDataFileAboutToClose();
    EXPECT_NE(engine_->GetProviderFactory(), factory) << "the next city gets a new factory";
}

TEST_F(FilterEngineCityTest, ANearMeListOffersAndAppliesItsCircle)
{
    struct Case
    {
        int radius;
        bool listed;
        QList<int> kept;
    };
    // Filial 1 stands at (100, 200), filial 2 at (3000, -3000), filial 3 has no address.
    for (const Case& c : {Case{0, false, {3, 1, 2}}, Case{300, true, {1}}, Case{5000, true, {1, 2}}}) {
        const Core::FilterEngine::Circle circle{0, 0, c.radius};
        const auto list = engine_->CreateFilterList(fil_, {3, 1, 2}, &circle);
        ASSERT_TRUE(list);
        bool listed = false;
        for (const auto& filter : list->filters)
            if (filter->GetId() == "ByCircle") {
                listed = filter->IsActive();
                EXPECT_EQ(filter->GetOrder(), 70);
            }
        EXPECT_EQ(listed, c.listed) << c.radius;
        QList<int> ids{3, 1, 2};
        engine_->ApplyFilterList(list, fil_, &ids, nullptr);
        EXPECT_EQ(ids, c.kept) << c.radius;
    }
    const auto defaults = engine_->CreateDefaultFilterList();
    std::vector<std::string> ids;
    for (const auto& filter : defaults->filters)
        ids.push_back(filter->GetId());
    EXPECT_EQ(ids, (std::vector<std::string>{"HasSpecialOffers", "HasWebSite", "Payment", "Rubrics", "WorkTime",
                                              "ExtraAttributes"}))
        << "no circle without objects";
    EXPECT_FALSE(defaults->filters.front()->IsActive()) << "special offers start off";
    EXPECT_TRUE((*std::next(defaults->filters.begin()))->IsActive())
        << "the web-site filter starts on in a list for no objects";
}

TEST_F(FilterEngineCityTest, SwitchesOnlyFiltersWithSwitches)
{
    const Core::FilterEngine::Circle circle{0, 0, 10};
    const auto list = engine_->CreateFilterList(fil_, {1}, &circle);
    EXPECT_FALSE(Core::FilterEngine::SetSwitch(list, "ByCircle", "any", true));
    EXPECT_FALSE(Core::FilterEngine::SetSwitch(nullptr, "Rubrics", "1", true));
    EXPECT_FALSE(Core::FilterEngine::IsFilterOn(list, "ByCircle")) << "a circle is no switch";
    EXPECT_FALSE(Core::FilterEngine::IsFilterOn(list, "Rubrics"));
}

TEST(FilterEngineTime, LocalMomentIsTheWallClockCountedAsUtc)
{
    const char* old = std::getenv("TZ");
    const std::string saved = old != nullptr ? old : "";
    struct Case
    {
        const char* zone;
        std::int64_t utc;
        std::int64_t local;
    };
    // 2026-07-01 12:00 UTC is 15:00 in Moscow and 14:00 in Berlin (summer time); 2026-01-01
    // 12:00 UTC is 13:00 in Berlin.
    const Case cases[] = {{"UTC", 1782907200, 1782907200},
                          {"Europe/Moscow", 1782907200, 1782907200 + 3 * 3600},
                          {"Europe/Berlin", 1782907200, 1782907200 + 2 * 3600},
                          {"Europe/Berlin", 1767268800, 1767268800 + 3600}};
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(Core::FilterEngine::LocalMoment(c.utc), c.local) << c.zone;
    }
    if (old != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
