#include "search/unifilter/BooleanFilters.h"
#include "search/unifilter/FiltersFactory.h"
#include "tests/search/unifilter/MemoryProvider.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

using UniFilter::Entity;
using UniFilter::Impl::FilterHasSpecialOffers;
using UniFilter::Impl::FilterHasWebSite;

// Yes for the ids it holds, in entity order.
class YesCursor final : public UniFilter::IDataCursor<bool>
{
public:
    bool Value() override { return value_; }
    int Index() const override { return index_; }
    bool Next() override
    {
        while (++index_ < int(entities_.size()))
            if (entities_[std::size_t(index_)] != nullptr) {
                value_ = yes_.count(entities_[std::size_t(index_)]->id) != 0;
                return true;
            }
        return false;
    }

    std::vector<Entity*> entities_;
    std::set<std::int64_t> yes_;
    int index_ = -1;
    bool value_ = false;
};

class WebLoader : public UniFilter::IDataLoader<bool>
{
public:
    std::string GetName() const override { return "WebSite"; }
    boost::shared_ptr<UniFilter::IDataCursor<bool>> CreateCursor(const std::vector<Entity*>& entities) override
    {
        auto cursor = boost::make_shared<YesCursor>();
        cursor->entities_ = entities;
        cursor->yes_ = yes;
        return cursor;
    }
    std::set<std::int64_t> yes;
};

// Offers are current for the ids it holds from `from` on.
class OffersLoader : public UniFilter::ISpecialOffersLoader
{
public:
    std::string GetName() const override { return "SpecialOffers"; }
    boost::shared_ptr<UniFilter::IDataCursor<bool>> CreateCursor(const std::vector<Entity*>& entities,
                                                                 std::int64_t moment) override
    {
        auto cursor = boost::make_shared<YesCursor>();
        cursor->entities_ = entities;
        for (const auto& offer : offers)
            if (moment >= offer.second)
                cursor->yes_.insert(offer.first);
        return cursor;
    }
    std::map<std::int64_t, std::int64_t> offers;
};

class BooleanFiltersTest : public ::testing::Test
{
protected:
    BooleanFiltersTest()
    {
        web->yes = {1, 3};
        offers->offers = {{1, 100}, {2, 200}};
        provider->Add(web);
        provider->Add(offers);
        for (std::int64_t id = 1; id <= 4; ++id)
            entities.push_back(Entity{id, 0});
        for (auto& entity : entities)
            pointers->push_back(&entity);
    }

    std::vector<std::int64_t> Kept(UniFilter::IFilter& filter, int polls = INT_MAX)
    {
        return TestSupport::KeptIds(filter, *pointers, provider.get(), polls);
    }

    UniFilter::FilterListParams Params(bool list_all_values)
    {
        UniFilter::FilterListParams params;
        params.entities = pointers;
        params.list_all_values = list_all_values;
        return params;
    }

    UniFilter::FiltersFactory factory;
    boost::shared_ptr<TestSupport::MemoryProvider> provider = boost::make_shared<TestSupport::MemoryProvider>();
    boost::shared_ptr<WebLoader> web = boost::make_shared<WebLoader>();
    boost::shared_ptr<OffersLoader> offers = boost::make_shared<OffersLoader>();
    std::vector<Entity> entities;
    boost::shared_ptr<std::vector<Entity*>> pointers = boost::make_shared<std::vector<Entity*>>();
};

TEST_F(BooleanFiltersTest, OfferedWhenTheyWouldSplitTheObjects)
{
    auto* descriptor = factory.by_id.at("HasWebSite").get();
    struct Case
    {
        std::set<std::int64_t> yes;
        bool list_all_values;
        bool offered;
    };
    for (const Case& c : {Case{{1, 3}, false, true}, Case{{1, 2, 3, 4}, false, false}, Case{{1, 2, 3, 4}, true, true},
                          Case{{}, false, false}, Case{{}, true, false}}) {
        web->yes = c.yes;
        const auto filter = descriptor->CreateFilter(provider, Params(c.list_all_values));
        EXPECT_EQ(bool(filter), c.offered) << c.yes.size() << " " << c.list_all_values;
        if (filter)
            EXPECT_FALSE(filter->IsActive()) << "offered for objects it starts off";
    }
    pointers->clear();
    EXPECT_FALSE(descriptor->CreateFilter(provider, Params(true))) << "no objects, nothing to offer";

    const auto alone = factory.CreateFilter("HasWebSite", provider);
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->IsActive()) << "made for no list it starts on";
    EXPECT_FALSE(descriptor->CreateFilter(boost::shared_ptr<UniFilter::IDataProvider>(), UniFilter::FilterListParams()));
}

TEST_F(BooleanFiltersTest, KeepOnlyObjectsWithThePropertyWhileOn)
{
    auto filter = factory.CreateFilter("HasWebSite", provider);
    auto& web_filter = dynamic_cast<UniFilter::IBooleanFilter&>(*filter);
    EXPECT_EQ(Kept(*filter), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(Kept(*filter, 2), (std::vector<std::int64_t>{1, 3, 4})) << "a stop leaves the rest";
    web_filter.SetOn(false);
    EXPECT_EQ(Kept(*filter).size(), 4u);
    EXPECT_FALSE(filter->NeedsReapply());

    auto offers_filter = factory.CreateFilter("HasSpecialOffers", provider);
    ASSERT_TRUE(offers_filter);
    dynamic_cast<UniFilter::IBooleanFilter&>(*offers_filter).SetOn(true);
    auto& timed = dynamic_cast<UniFilter::ITimeBasedFilter&>(*offers_filter);
    EXPECT_TRUE(Kept(*offers_filter).empty()) << "at time 0 no offer is current";
    timed.SetTime(150);
    EXPECT_EQ(Kept(*offers_filter), std::vector<std::int64_t>{1});
    timed.SetTime(250);
    EXPECT_EQ(Kept(*offers_filter), (std::vector<std::int64_t>{1, 2}));
    EXPECT_FALSE(offers_filter->NeedsReapply());
}

TEST_F(BooleanFiltersTest, CopiesTakeTheOnStateOfTheSameClassOnly)
{
    auto offers_filter = factory.CreateFilter("HasSpecialOffers", provider);
    auto other = factory.CreateFilter("HasSpecialOffers", provider);
    auto web_filter = factory.CreateFilter("HasWebSite", provider);
    auto* mine = dynamic_cast<FilterHasSpecialOffers*>(offers_filter.get());
    mine->SetTime(70);

    offers_filter->MergeFrom(web_filter);
    EXPECT_FALSE(mine->IsOn()) << "a web-site filter's state is not taken";
    dynamic_cast<FilterHasSpecialOffers&>(*other).SetOn(true);
    dynamic_cast<FilterHasSpecialOffers&>(*other).SetTime(5);
    offers_filter->CopyStatesFrom(other);
    EXPECT_TRUE(mine->IsOn());
    EXPECT_EQ(mine->GetTime(), 70) << "the time stays";

    const auto clone = boost::dynamic_pointer_cast<FilterHasSpecialOffers>(offers_filter->Clone());
    EXPECT_EQ(clone->GetTime(), 70);
    EXPECT_TRUE(clone->IsOn());
    EXPECT_EQ(clone->GetId(), "HasSpecialOffers");
    EXPECT_EQ(clone->GetType(), UniFilter::Boolean);
}

} // namespace
