#include "data/container/vort_data_file.h"
#include "search/unifilter/FilterList.h"
#include "search/unifilter/FiltersFactory.h"
#include "search/unifilter/qzdat/QzdatDataProviderFactory.h"
#include "tests/directory/DirectoryCity.h"
#include "tests/search/unifilter/MemoryProvider.h"
#include "tools/demo_city/city_plan.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using UniFilter::Entity;

// The small demo city as generated: its discounts end around the demo moment, some of its
// filials never close, most work on weekdays.
class DemoCityFiltersTest : public ::testing::Test
{
protected:
    static const boost::shared_ptr<VortData::vort_data_file>& City()
    {
        static const auto file = TestSupport::DirectoryCity().Open();
        return file;
    }

    void SetUp() override
    {
        const int fil = factory->GetTableIndex("fil");
        entities.resize(TestSupport::DirectoryCity().Plan().filials);
        for (std::size_t i = 0; i < entities.size(); ++i)
            entities[i] = Entity{std::int64_t(i + 1), fil};
        for (auto& entity : entities)
            pointers.push_back(&entity);
    }

    boost::shared_ptr<UniFilter::IFilter> Made(const std::string& id, std::int64_t time)
    {
        UniFilter::FilterListParams params;
        params.entities = boost::make_shared<std::vector<Entity*>>(pointers);
        params.time = time;
        params.use_all_filters = false;
        params.filters = {{id, 0, 0}};
        const auto list = filters.CreateFilterList(provider, params, nullptr);
        return list->filters.empty() ? nullptr : list->filters.front();
    }

    // The filials a work-time filter with one switch on keeps at `moment`.
    std::set<std::int64_t> Open(const std::string& switch_id, std::int64_t moment)
    {
        const auto filter = Made("WorkTime", 0);
        if (!filter)
            return {};
        TestSupport::SetSwitches(dynamic_cast<UniFilter::ISwitchFilter&>(*filter), switch_id, true);
        dynamic_cast<UniFilter::ITimeBasedFilter&>(*filter).SetTime(moment);
        const auto kept = TestSupport::KeptIds(*filter, pointers, provider.get(), 1 << 30);
        return std::set<std::int64_t>(kept.begin(), kept.end());
    }

    boost::shared_ptr<UniFilter::Qzdat::QzdatDataProviderFactory> factory =
        boost::make_shared<UniFilter::Qzdat::QzdatDataProviderFactory>(City()->database(), nullptr);
    boost::shared_ptr<UniFilter::IDataProvider> provider = factory->CreateDataProvider();
    UniFilter::FiltersFactory filters;
    std::vector<Entity> entities;
    std::vector<Entity*> pointers;
};

TEST_F(DemoCityFiltersTest, DiscountsAreCurrentForSomeFilialsAtTheDemoMomentOnly)
{
    EXPECT_TRUE(Made("HasSpecialOffers", demo_city::demo_moment)) << "some filials have a current discount, some none";
    EXPECT_FALSE(Made("HasSpecialOffers", demo_city::demo_moment + 100 * 86400LL)) << "every discount has ended";
}

TEST_F(DemoCityFiltersTest, OpenNowFollowsTheSchedules)
{
    const auto filter = boost::dynamic_pointer_cast<UniFilter::ISwitchFilter>(Made("WorkTime", 0));
    ASSERT_TRUE(filter);
    EXPECT_EQ(TestSupport::SwitchIds(*filter), (std::vector<std::string>{"IsRoundTheClock", "IsWorkingAt"}));

    const std::set<std::int64_t> always = Open("IsRoundTheClock", 0);
    const std::int64_t monday_noon = demo_city::demo_moment, sunday_night = monday_noon - 10 * 3600;
    const std::set<std::int64_t> noon = Open("IsWorkingAt", monday_noon), night = Open("IsWorkingAt", sunday_night);
    EXPECT_FALSE(always.empty());
    EXPECT_LT(always.size(), noon.size()) << "more are open at noon than round the clock";
    EXPECT_LT(noon.size(), entities.size()) << "some are closed or have no schedule";
    EXPECT_EQ(night, always) << "at 02:00 only those that never close";
}

} // namespace
