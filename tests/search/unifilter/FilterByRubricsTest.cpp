#include "search/unifilter/FilterByRubrics.h"
#include "search/unifilter/FiltersFactory.h"
#include "tests/search/unifilter/MemoryProvider.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

namespace {

using UniFilter::Entity;
using UniFilter::Impl::FilterByRubrics;

// Rubrics by object id in memory; names are "R<id>". Its cursor answers in entity order.
class MemoryRubrics : public UniFilter::IRubricsLoader
{
public:
    class Cursor final : public UniFilter::IDataCursor<bool>
    {
    public:
        bool Value() override { return answers[std::size_t(at)].second; }
        int Index() const override { return answers[std::size_t(at)].first; }
        bool Next() override { return ++at < int(answers.size()); }
        std::vector<std::pair<int, bool>> answers;
        int at = -1;
    };

    std::string GetName() const override { return "RubricsLoader"; }
    boost::shared_ptr<UniFilter::IDataCursor<bool>> CreateCursor(const std::vector<Entity*>& entities,
                                                                 const std::vector<Entity>& wanted) override
    {
        auto cursor = boost::make_shared<Cursor>();
        for (std::size_t i = 0; i < entities.size(); ++i) {
            if (entities[i] == nullptr)
                continue;
            bool belongs = false;
            for (const Entity& rubric : wanted)
                belongs = belongs || of[entities[i]->id].count(rubric.id) != 0;
            cursor->answers.emplace_back(int(i), belongs);
        }
        return cursor;
    }
    void GetAllRubrics(std::vector<Entity>& list) override
    {
        for (std::int64_t id : all)
            list.push_back({id, 9});
    }
    void GetRubricsOf(std::vector<Entity>& list, const std::vector<Entity*>& entities) override
    {
        std::set<std::int64_t> ids;
        for (const Entity* entity : entities)
            if (entity != nullptr)
                ids.insert(of[entity->id].begin(), of[entity->id].end());
        for (std::int64_t id : ids)
            list.push_back({id, 9});
    }
    std::wstring GetRubricName(const Entity& rubric) override { return L"R" + std::to_wstring(rubric.id); }

    std::map<std::int64_t, std::set<std::int64_t>> of;
    std::vector<std::int64_t> all;
};

class FilterByRubricsTest : public ::testing::Test
{
protected:
    FilterByRubricsTest()
    {
        rubrics->of = {{1, {10}}, {2, {11}}, {3, {10, 12}}, {4, {}}};
        rubrics->all = {0, 10, 11, 12, 13};
        provider->Add(rubrics);
        for (std::int64_t id = 1; id <= 4; ++id)
            entities.push_back(Entity{id, 0});
        for (auto& entity : entities)
            pointers->push_back(&entity);
    }

    boost::shared_ptr<FilterByRubrics> Make(bool with_objects = true)
    {
        UniFilter::FilterListParams params;
        if (with_objects)
            params.entities = pointers;
        return boost::dynamic_pointer_cast<FilterByRubrics>(
            factory.by_id.at("Rubrics")->CreateFilter(provider, params));
    }



    std::vector<std::int64_t> Kept(UniFilter::IFilter& filter, int polls = INT_MAX)
    {
        return TestSupport::KeptIds(filter, *pointers, provider.get(), polls);
    }

    UniFilter::FiltersFactory factory;
    boost::shared_ptr<TestSupport::MemoryProvider> provider = boost::make_shared<TestSupport::MemoryProvider>();
    boost::shared_ptr<MemoryRubrics> rubrics = boost::make_shared<MemoryRubrics>();
    std::vector<Entity> entities;
    boost::shared_ptr<std::vector<Entity*>> pointers = boost::make_shared<std::vector<Entity*>>();
};

TEST_F(FilterByRubricsTest, OffersTheRubricsOfTheObjects)
{
    const auto filter = Make();
    ASSERT_TRUE(filter);
    EXPECT_EQ(TestSupport::SwitchIds(*filter), (std::vector<std::string>{"10", "11", "12"}));
    EXPECT_EQ(filter->GetSwitchGroups().front()->id, "Rubrics");
    EXPECT_EQ(filter->GetSwitchGroups().front()->switches[1]->GetCaption(), L"R11");
    EXPECT_FALSE(filter->IsActive());
    EXPECT_EQ(Kept(*filter).size(), 4u);

    EXPECT_EQ(TestSupport::SwitchIds(*Make(false)), (std::vector<std::string>{"0", "10", "11", "12", "13"}));
    rubrics->of = {};
    EXPECT_FALSE(Make()) << "objects without rubrics get no filter";
    pointers->clear();
    EXPECT_FALSE(Make()) << "no objects, no filter";
    provider->loaders.clear();
    const auto bare = Make(false);
    ASSERT_TRUE(bare) << "for no list a filter is made without a loader";
    EXPECT_TRUE(TestSupport::SwitchIds(*bare).empty());
}

TEST_F(FilterByRubricsTest, KeepsObjectsWithAnySwitchedOnRubric)
{
    const auto filter = Make();
    TestSupport::SetSwitches(*filter, "11", true);
    TestSupport::SetSwitches(*filter, "12", true);
    EXPECT_TRUE(filter->IsActive());
    EXPECT_EQ(Kept(*filter), (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(Kept(*filter, 0).size(), 4u) << "a stop before the first entry changes nothing";
    EXPECT_FALSE(filter->NeedsReapply());
}

TEST_F(FilterByRubricsTest, MergeAppendsWhatCopyIgnores)
{
    const auto mine = Make();
    const auto theirs = Make(false);
    TestSupport::SetSwitches(*theirs, "10", true);
    TestSupport::SetSwitches(*theirs, "13", true);

    mine->CopyStatesFrom(theirs);
    EXPECT_EQ(TestSupport::SwitchIds(*mine), (std::vector<std::string>{"10", "11", "12"}));
    EXPECT_EQ(TestSupport::SwitchIds(*mine, true), std::vector<std::string>{"10"});
    mine->MergeFrom(theirs);
    EXPECT_EQ(TestSupport::SwitchIds(*mine), (std::vector<std::string>{"10", "11", "12", "0", "13"}));
    EXPECT_EQ(TestSupport::SwitchIds(*mine, true), (std::vector<std::string>{"10", "13"}));
    mine->MergeFrom(factory.CreateFilter("TopN", provider));
    EXPECT_EQ(TestSupport::SwitchIds(*mine).size(), 5u);

    // The clone keeps its switches alive after both filters are gone.
    auto clone = boost::dynamic_pointer_cast<FilterByRubrics>(mine->Clone());
    auto weak_mine = boost::weak_ptr<FilterByRubrics>(mine);
    const_cast<boost::shared_ptr<FilterByRubrics>&>(mine).reset();
    const_cast<boost::shared_ptr<FilterByRubrics>&>(theirs).reset();
    EXPECT_TRUE(weak_mine.expired());
    EXPECT_EQ(TestSupport::SwitchIds(*clone), (std::vector<std::string>{"10", "11", "12", "0", "13"}));
    EXPECT_EQ(clone->GetSwitchGroups().front()->switches[4]->GetCaption(), L"R13");
    EXPECT_EQ(Kept(*clone), (std::vector<std::int64_t>{1, 3}));
}

} // namespace
