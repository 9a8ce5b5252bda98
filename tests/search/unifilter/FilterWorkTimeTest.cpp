#include "search/unifilter/FilterWorkTime.h"
#include "search/unifilter/FiltersFactory.h"
#include "tests/search/unifilter/MemoryProvider.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using UniFilter::Entity;
using UniFilter::IWorkTimeLoader;
using UniFilter::Impl::FilterWorkTime;

// Bits by id; the working-at bit only while the moment is at least `opens`. Visits in entity
// order and remembers the moments it was asked for.
class HoursLoader : public IWorkTimeLoader
{
public:
    class Cursor final : public UniFilter::IDataCursor<unsigned int>
    {
    public:
        unsigned int Value() override { return value; }
        int Index() const override { return index; }
        bool Next() override
        {
            value = 0;
            while (++index < int(entities.size()))
                if (const Entity* entity = entities[std::size_t(index)]) {
                    const auto found = bits->find(entity->id);
                    value = found == bits->end() ? 0 : found->second;
                    if (moment < opens)
                        value &= ~WorkingAt;
                    return true;
                }
            return false;
        }

        std::vector<Entity*> entities;
        const std::map<std::int64_t, Bits>* bits = nullptr;
        std::int64_t moment = 0, opens = 0;
        int index = -1;
        unsigned int value = 0;
    };

    boost::shared_ptr<UniFilter::IDataCursor<unsigned int>> CreateCursor(const std::vector<Entity*>& entities,
                                                                         std::int64_t moment) override
    {
        moments.push_back(moment);
        auto cursor = boost::make_shared<Cursor>();
        cursor->entities = entities;
        cursor->bits = &bits;
        cursor->moment = moment;
        cursor->opens = opens;
        return cursor;
    }

    std::map<std::int64_t, Bits> bits;
    std::int64_t opens = 0;
    std::vector<std::int64_t> moments;
};

class FilterWorkTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loader->bits = {{1, 0x83}, {2, 0x82}, {3, 0x80}, {4, 0}};
        provider->Add(loader);
        for (auto& entity : entities)
            pointers.push_back(&entity);
    }

    boost::shared_ptr<FilterWorkTime> Make(const std::vector<Entity*>* over, bool list_all = false)
    {
        UniFilter::FilterListParams params;
        if (over != nullptr)
            params.entities = boost::make_shared<std::vector<Entity*>>(*over);
        params.list_all_values = list_all;
        return boost::dynamic_pointer_cast<FilterWorkTime>(
            factory.by_id.at("WorkTime")->CreateFilter(provider, params));
    }

    UniFilter::FiltersFactory factory;
    boost::shared_ptr<HoursLoader> loader = boost::make_shared<HoursLoader>();
    boost::shared_ptr<TestSupport::MemoryProvider> provider = boost::make_shared<TestSupport::MemoryProvider>();
    std::vector<Entity> entities{{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    std::vector<Entity*> pointers;
};

using Ids = std::vector<std::string>;

TEST_F(FilterWorkTimeTest, OffersTheSwitchesTheObjectsSplitOn)
{
    const auto plain = Make(nullptr);
    ASSERT_TRUE(plain);
    EXPECT_EQ(TestSupport::SwitchIds(*plain), (Ids{"IsRoundTheClock", "IsWorkingAt"}));
    EXPECT_EQ(plain->GetType(), 3);
    EXPECT_EQ(plain->GetSwitchGroups().front()->id, "WorkTime");
    EXPECT_FALSE(plain->IsActive());

    EXPECT_EQ(TestSupport::SwitchIds(*Make(&pointers)), (Ids{"IsRoundTheClock", "IsWorkingAt"}));
    EXPECT_EQ(loader->moments.back(), 0) << "made with moment 0";

    const std::vector<Entity*> round{pointers[0], nullptr};
    EXPECT_EQ(TestSupport::SwitchIds(*Make(&round)), (Ids{"IsWorkingAt"})) << "all round the clock";
    EXPECT_EQ(TestSupport::SwitchIds(*Make(&round, true)), (Ids{"IsRoundTheClock", "IsWorkingAt"}));
    const std::vector<Entity*> scheduled{pointers[1], pointers[2]};
    EXPECT_EQ(TestSupport::SwitchIds(*Make(&scheduled, true)), (Ids{"IsWorkingAt"}));

    const std::vector<Entity*> unscheduled{pointers[3]}, none;
    EXPECT_FALSE(Make(&unscheduled)) << "no schedule among them";
    EXPECT_FALSE(Make(&none)) << "no objects at all";
    provider->loaders.clear();
    EXPECT_FALSE(Make(nullptr));
    EXPECT_FALSE(Make(&pointers));
}

TEST_F(FilterWorkTimeTest, KeepsWhatPassesEverySwitchOn)
{
    const auto filter = Make(&pointers);
    ASSERT_TRUE(filter);
    loader->opens = 500;
    filter->SetTime(600);
    EXPECT_EQ(TestSupport::KeptIds(*filter, pointers, provider.get(), 100), (std::vector<std::int64_t>{1, 2, 3, 4}))
        << "no switch on";
    EXPECT_TRUE(loader->moments.size() == 1) << "and no cursor";

    TestSupport::SetSwitches(*filter, "IsWorkingAt", true);
    EXPECT_TRUE(filter->IsActive());
    EXPECT_EQ(TestSupport::KeptIds(*filter, pointers, provider.get(), 100), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(loader->moments.back(), 600);
    TestSupport::SetSwitches(*filter, "IsRoundTheClock", true);
    EXPECT_EQ(TestSupport::KeptIds(*filter, pointers, provider.get(), 100), (std::vector<std::int64_t>{1}));
    filter->SetTime(400);
    EXPECT_EQ(TestSupport::KeptIds(*filter, pointers, provider.get(), 100), (std::vector<std::int64_t>{}))
        << "round the clock but, here, not yet open";
    EXPECT_EQ(TestSupport::KeptIds(*filter, pointers, provider.get(), 2), (std::vector<std::int64_t>{3, 4}))
        << "a stop after two visits leaves the rest";
}

TEST_F(FilterWorkTimeTest, AskedToApplyAgainWhenTheTimeMovesWhileWorkingAtIsOn)
{
    const auto filter = Make(&pointers);
    EXPECT_FALSE(filter->NeedsReapply()) << "nothing on";
    TestSupport::SetSwitches(*filter, "IsRoundTheClock", true);
    filter->SetTime(10);
    EXPECT_FALSE(filter->NeedsReapply()) << "round the clock does not depend on the time";
    TestSupport::SetSwitches(*filter, "IsWorkingAt", true);
    EXPECT_TRUE(filter->NeedsReapply());
    TestSupport::KeptIds(*filter, pointers, provider.get(), 100);
    EXPECT_FALSE(filter->NeedsReapply());
    filter->SetTime(10);
    EXPECT_TRUE(filter->NeedsReapply()) << "also for the same moment";

    provider->loaders.clear();
    TestSupport::KeptIds(*filter, pointers, provider.get(), 100);
    EXPECT_FALSE(filter->NeedsReapply()) << "cleared before the loader is looked up";
}

TEST_F(FilterWorkTimeTest, ClonesAndMergesKeepCompleteSwitches)
{
    const auto full = Make(&pointers);
    TestSupport::SetSwitches(*full, "IsRoundTheClock", true);
    const auto clone = boost::dynamic_pointer_cast<FilterWorkTime>(
        boost::dynamic_pointer_cast<FilterWorkTime>(full->Clone())->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(TestSupport::SwitchIds(*clone, true), (Ids{"IsRoundTheClock"}));
    const auto& group = *clone->GetSwitchGroups().front();
    EXPECT_EQ(group.id, "WorkTime");
    const auto& second = static_cast<const UniFilter::Impl::WorkTimeBoolSwitch&>(*group.switches[1]);
    EXPECT_EQ(second.GetIndex(), 1);
    EXPECT_EQ(*second.GetValue(), IWorkTimeLoader::WorkingAt);
    EXPECT_TRUE(second.GetCaption().empty());
    TestSupport::SetSwitches(*clone, "IsWorkingAt", true);
    EXPECT_TRUE(clone->NeedsReapply());
    EXPECT_EQ(TestSupport::SwitchIds(*full, true), (Ids{"IsRoundTheClock"})) << "the source keeps its states";

    const std::vector<Entity*> round{pointers[0]};
    auto narrow = Make(&round);
    narrow->CopyStatesFrom(clone);
    EXPECT_EQ(TestSupport::SwitchIds(*narrow), (Ids{"IsWorkingAt"})) << "copying adds no switch";
    EXPECT_EQ(TestSupport::SwitchIds(*narrow, true), (Ids{"IsWorkingAt"}));
    narrow->MergeFrom(clone);
    EXPECT_EQ(TestSupport::SwitchIds(*narrow, true), (Ids{"IsWorkingAt", "IsRoundTheClock"}));
    narrow->MergeFrom(factory.CreateFilter("TopN", provider));
    EXPECT_EQ(TestSupport::SwitchIds(*narrow).size(), 2u) << "another class changes nothing";
}

} // namespace
