#include "search/unifilter/FilterByCircle.h"
#include "search/unifilter/FilterList.h"
#include "search/unifilter/FilterTopN.h"
#include "search/unifilter/FiltersFactory.h"
#include "tests/search/unifilter/MemoryProvider.h"
#include "tests/search/unifilter/RecordingFilter.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

using TestSupport::RecordingFilter;
using UniFilter::Entity;

boost::shared_ptr<RecordingFilter> Recording(std::function<bool(std::int64_t)> reject, bool active = true)
{
    static UniFilter::Impl::GenericFilterDescriptor<RecordingFilter> descriptor;
    auto filter = boost::make_shared<RecordingFilter>(&descriptor);
    filter->reject = std::move(reject);
    filter->active = active;
    return filter;
}

TEST(FilterListApply, KeepsTheSurvivorsOfEveryFilterInOrder)
{
    UniFilter::FilterList list(boost::make_shared<TestSupport::MemoryProvider>());
    const auto odd = Recording([](std::int64_t id) { return id % 2 != 0; });
    const auto big = Recording([](std::int64_t id) { return id > 6; });
    list.filters = {odd, big};

    QList<int> ids{8, 1, 2, 6, 4, 3, 2};
    list.Apply(ids, 0, nullptr);
    EXPECT_EQ(ids, (QList<int>{2, 6, 4, 2})) << "the intersection, in list order, duplicates kept";
    EXPECT_EQ(odd->applied, 1);
    EXPECT_EQ(big->applied, 1);
}

TEST(FilterListApply, InactiveFiltersAndEmptyListsChangeNothing)
{
    UniFilter::FilterList list(nullptr);
    const auto idle = Recording([](std::int64_t) { return true; }, false);
    list.filters = {idle};

    QList<int> ids{5, 5, -1, 3};
    list.Apply(ids, 2, nullptr);
    EXPECT_EQ(ids, (QList<int>{5, 5, -1, 3}));

    QList<int> none;
    list.Apply(none, 2, nullptr);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(idle->applied, 1) << "no filter runs over an empty id list";
}

TEST(FilterListApply, WidensIdsWithTheirSignAndGivesThemBackUnchanged)
{
    UniFilter::FilterList list(nullptr);
    std::vector<Entity> seen;
    const auto filter = Recording([&seen](std::int64_t id) {
        seen.push_back(Entity{id, 0});
        return false;
    });
    list.filters = {filter};

    QList<int> ids{INT32_MIN, -2, 7};
    list.Apply(ids, 4, nullptr);
    EXPECT_EQ(ids, (QList<int>{INT32_MIN, -2, 7}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].id, std::int64_t(INT32_MIN));
    EXPECT_EQ(seen[1].id, -2);
}

TEST(FilterListApply, TravelsInAVariantUnderItsName)
{
    EXPECT_NE(QMetaType::type("UniFilter::FilterListPtr"), QMetaType::UnknownType);
    const auto list = boost::make_shared<UniFilter::FilterList>(nullptr);
    const QVariant variant = QVariant::fromValue(list);
    EXPECT_EQ(variant.value<UniFilter::FilterListPtr>(), list);
}

class FiltersFactoryTest : public ::testing::Test
{
protected:
    FiltersFactoryTest()
    {
        RecordingFilter::Offered().clear();
        factory.Register(boost::make_shared<UniFilter::Impl::GenericFilterDescriptor<RecordingFilter>>());
        loader->points = {{{1, 1}, {0, 0}}, {{1, 2}, {50, 0}}, {{1, 3}, {500, 0}}};
        provider->Add(loader);
        for (int id = 1; id <= 3; ++id)
            entities.push_back(Entity{id, 1});
        for (auto& entity : entities)
            pointers->push_back(&entity);
    }

    UniFilter::FilterListParams Request(std::vector<UniFilter::FilterSpec> specs)
    {
        UniFilter::FilterListParams params;
        params.use_all_filters = false;
        params.filters = std::move(specs);
        params.entities = pointers;
        return params;
    }

    static std::vector<std::pair<std::string, int>> Listed(const UniFilter::FilterList& list)
    {
        std::vector<std::pair<std::string, int>> listed;
        for (const auto& filter : list.filters)
            listed.emplace_back(filter->GetId(), filter->GetOrder());
        return listed;
    }

    UniFilter::FiltersFactory factory;
    boost::shared_ptr<TestSupport::MemoryProvider> provider = boost::make_shared<TestSupport::MemoryProvider>();
    boost::shared_ptr<TestSupport::MemoryCoordinatesLoader> loader =
        boost::make_shared<TestSupport::MemoryCoordinatesLoader>();
    std::vector<Entity> entities;
    boost::shared_ptr<std::vector<Entity*>> pointers = boost::make_shared<std::vector<Entity*>>();
};

using Listing = std::vector<std::pair<std::string, int>>;

TEST_F(FiltersFactoryTest, AllFiltersComeInRegistrationOrderWithOrderZero)
{
    UniFilter::FilterListParams params;
    const auto list = factory.CreateFilterList(provider, params, nullptr);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->provider, provider);
    // Over a provider with no loaders: the circle, the extra-attributes, payment and rubrics filters (made for no
    // objects even without their loaders) and top-N, then the one registered here.
    EXPECT_EQ(Listed(*list),
              (Listing{{"ByCircle", 0}, {"ExtraAttributes", 0}, {"Payment", 0}, {"Rubrics", 0}, {"TopN", 0}, {"Recording", 0}}));
}

TEST_F(FiltersFactoryTest, RequestOrderWinsAndRepeatsOrUnknownIdsAreSkipped)
{
    const auto list = factory.CreateFilterList(
        provider, Request({{"Recording", 10, 0}, {"Nonesuch", 5, 0}, {"TopN", 30, 0}, {"Recording", 20, 0}}), nullptr);
    EXPECT_EQ(Listed(*list), (Listing{{"Recording", 10}, {"TopN", 30}}));
    EXPECT_EQ(RecordingFilter::Offered().size(), 1u) << "a repeated id is created once";
}

TEST_F(FiltersFactoryTest, ApplyFirstFiltersNeedEntities)
{
    auto params = Request({{"ByCircle", 70, UniFilter::FilterSpec::ApplyFirst}});
    params.entities.reset();
    params.circle_radius = 100;
    EXPECT_TRUE(factory.CreateFilterList(provider, params, nullptr)->filters.empty());
}

TEST_F(FiltersFactoryTest, OtherFiltersAreMadeOverWhatTheCircleKeeps)
{
    struct Case
    {
        int radius;
        int offered;
    };
    for (const Case c : {Case{0, 3}, Case{100, 2}, Case{10, 1}}) {
        RecordingFilter::Offered().clear();
        auto params = Request({{"Recording", 60, 0}, {"ByCircle", 70, UniFilter::FilterSpec::ApplyFirst}});
        params.circle_radius = c.radius;
        const auto list = factory.CreateFilterList(provider, params, nullptr);
        EXPECT_EQ(Listed(*list), (Listing{{"Recording", 60}, {"ByCircle", 70}})) << "radius " << c.radius;
        EXPECT_EQ(RecordingFilter::Offered(), std::vector<int>{c.offered}) << "radius " << c.radius;
        EXPECT_EQ(list->filters.back()->IsActive(), c.radius > 0);
        EXPECT_EQ(std::count(pointers->begin(), pointers->end(), nullptr), 0) << "the caller's entities stay";
    }
}

TEST_F(FiltersFactoryTest, CreateFilterKnowsOnlyRegisteredIds)
{
    EXPECT_FALSE(factory.CreateFilter("Rubric", provider));
    const auto top = factory.CreateFilter("TopN", provider);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetType(), UniFilter::Integer);
    EXPECT_EQ(top->GetOrder(), 0);
    EXPECT_EQ(top->GetDescriptor()->GetName(), "");
}

} // namespace
