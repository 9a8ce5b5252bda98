#include "search/unifilter/FilterByCircle.h"
#include "search/unifilter/FilterTopN.h"
#include "search/unifilter/FiltersFactory.h"
#include "tests/search/unifilter/MemoryProvider.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using UniFilter::Entity;
using UniFilter::Impl::FilterByCircle;

TEST(FilterByCircle, ContainsIsExactForEveryInput)
{
    struct Case
    {
        int x, y, radius, px, py;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, 5, 3, 4, true},          // on the edge
        {0, 0, 5, 6, 0, false},         // one past it on an axis
        {0, 0, 5, 4, 4, false},         // inside the box, outside the circle
        {0, 0, 50000, 40000, 40000, false}, // squares beyond 32 bits
        {0, 0, 60000, 40000, 40000, true},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, false}, // differences beyond 32 bits
        {INT_MAX, 0, INT_MAX, 0, 0, true},
        {INT_MAX, INT_MAX, INT_MAX, 0, 0, false},
        {7, 7, 0, 7, 7, true},
        {7, 7, -1, 7, 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterByCircle::Contains(c.x, c.y, c.radius, c.px, c.py), c.inside)
            << c.x << "," << c.y << " r=" << c.radius << " point " << c.px << "," << c.py;
}

class FilterByCircleTest : public ::testing::Test
{
protected:
    FilterByCircleTest()
    {
        // Ids 1..4 of table 1; id 3 has no point; id 9 is in table 2.
        loader->points = {{{1, 1}, {100, 0}}, {{1, 2}, {101, 0}}, {{1, 4}, {0, 0}}, {{2, 9}, {0, 10}}};
        provider->Add(loader);
        entities = {{4, 1}, {9, 2}, {1, 1}, {3, 1}, {2, 1}};
        for (auto& entity : entities)
            pointers.push_back(&entity);
        filter = boost::dynamic_pointer_cast<FilterByCircle>(factory.CreateFilter("ByCircle", provider));
    }

    std::vector<std::int64_t> Kept() const
    {
        std::vector<std::int64_t> kept;
        for (const auto* entity : pointers)
            if (entity != nullptr)
                kept.push_back(entity->id);
        return kept;
    }

    UniFilter::FiltersFactory factory;
    boost::shared_ptr<TestSupport::MemoryProvider> provider = boost::make_shared<TestSupport::MemoryProvider>();
    boost::shared_ptr<TestSupport::MemoryCoordinatesLoader> loader =
        boost::make_shared<TestSupport::MemoryCoordinatesLoader>();
    std::vector<Entity> entities;
    std::vector<Entity*> pointers;
    boost::shared_ptr<FilterByCircle> filter;
    boost::shared_ptr<UniFilter::IStopper> never = boost::make_shared<TestSupport::CountingStopper>(INT_MAX);
};

TEST_F(FilterByCircleTest, KeepsPointsWithinTheRadiusAndRejectsObjectsWithoutOne)
{
    ASSERT_TRUE(filter);
    filter->SetCircle(0, 0, 100);
    filter->Apply(pointers, provider.get(), never);
    EXPECT_EQ(Kept(), (std::vector<std::int64_t>{4, 9, 1}));
    EXPECT_FALSE(filter->NeedsReapply());
}

TEST_F(FilterByCircleTest, AnInactiveCircleKeepsEverythingAndStillAsksForReapply)
{
    for (int radius : {0, -5}) {
        filter->SetCircle(0, 0, radius);
        EXPECT_FALSE(filter->IsActive());
        filter->Apply(pointers, provider.get(), never);
        EXPECT_EQ(Kept().size(), entities.size());
        EXPECT_TRUE(filter->NeedsReapply());
    }
    EXPECT_EQ(loader->cursors_made, 0);
}

TEST_F(FilterByCircleTest, WithoutLoaderOrCursorNothingIsRejected)
{
    filter->SetCircle(0, 0, 1);
    loader->closed = true;
    filter->Apply(pointers, provider.get(), never);
    EXPECT_EQ(Kept().size(), entities.size());

    filter->SetCircle(0, 0, 1);
    TestSupport::MemoryProvider empty;
    filter->Apply(pointers, &empty, never);
    EXPECT_EQ(Kept().size(), entities.size());
    EXPECT_FALSE(filter->NeedsReapply());
}

TEST_F(FilterByCircleTest, AStopKeepsTheCurrentAndUnvisitedEntities)
{
    // Visit order is (table, id): 1, 2, 3, 4, then 9. Two polls let ids 1 and 2 be judged.
    filter->SetCircle(0, 0, 100);
    filter->Apply(pointers, provider.get(), boost::make_shared<TestSupport::CountingStopper>(2));
    EXPECT_EQ(Kept(), (std::vector<std::int64_t>{4, 9, 1, 3}));
}

TEST_F(FilterByCircleTest, CopiesAndMergesKeepTheCircleAndAskForReapply)
{
    filter->SetCircle(5, 6, 8);
    filter->SetOrder(70);
    filter->Apply(pointers, provider.get(), never);
    ASSERT_FALSE(filter->NeedsReapply());

    const auto clone = boost::dynamic_pointer_cast<FilterByCircle>(filter->Clone());
    EXPECT_TRUE(clone->NeedsReapply());
    EXPECT_EQ(clone->GetOrder(), 70);

    const auto other = boost::dynamic_pointer_cast<FilterByCircle>(factory.CreateFilter("ByCircle", provider));
    other->MergeFrom(factory.CreateFilter("TopN", provider));
    EXPECT_FALSE(other->IsActive()) << "a top-N filter leaves the circle alone";
    other->CopyStatesFrom(filter);
    EXPECT_TRUE(other->IsActive());
    std::vector<Entity> at{{1, 1}, {4, 1}};
    std::vector<Entity*> two{&at[0], &at[1]};
    other->Apply(two, provider.get(), never);
    EXPECT_EQ(two[0], nullptr);
    EXPECT_NE(two[1], nullptr) << "(0,0) is within 8 of (5,6)";
}

} // namespace
