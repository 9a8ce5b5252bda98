#include "search/unifilter/FilterByCircle.h"
#include "search/unifilter/FilterTopN.h"
#include "search/unifilter/FiltersFactory.h"
#include "tests/search/unifilter/MemoryProvider.h"

#include <gtest/gtest.h>

namespace {

using UniFilter::Entity;

// Entities A..F of which some start rejected: the pattern string holds '.' for a null entry.
struct TopNCase
{
    const char* start;
    int n;
    int polls_before_stop;
    const char* kept;
};

std::string Survivors(const std::vector<Entity*>& pointers)
{
    std::string text;
    for (const auto* entity : pointers)
        text += entity != nullptr ? static_cast<char>('A' + entity->id) : '.';
    return text;
}

TEST(FilterTopN, KeepsTheFirstNSurvivors)
{
    const TopNCase cases[] = {
        {"ABCDEF", -1, 100, "ABCDEF"}, // a new filter is inactive
        {"ABCDEF", 0, 100, "......"},
        {"A.CDE.", 3, 100, "A.CD.."},
        {"AB.", 5, 100, "AB."},
        {"ABCD", 2, 0, "...."}, // a stop at the first poll rejects everything
        {"ABCD", 9, 2, "AB.."}, // a stop truncates at the current entry
        {"", 1, 100, ""},
    };
    UniFilter::Impl::GenericFilterDescriptor<UniFilter::Impl::FilterTopN> descriptor;
    for (const TopNCase& c : cases) {
        std::vector<Entity> entities;
        const std::string start = c.start;
        for (std::size_t i = 0; i < start.size(); ++i)
            entities.push_back(Entity{static_cast<std::int64_t>(i), 0});
        std::vector<Entity*> pointers;
        for (std::size_t i = 0; i < start.size(); ++i)
            pointers.push_back(start[i] == '.' ? nullptr : &entities[i]);

        const auto filter = descriptor.CreateFilter(nullptr, UniFilter::FilterListParams());
        dynamic_cast<UniFilter::IIntegerFilter&>(*filter).SetValue(c.n);
        EXPECT_EQ(filter->IsActive(), c.n >= 0);
        filter->Apply(pointers, nullptr, boost::make_shared<TestSupport::CountingStopper>(c.polls_before_stop));
        EXPECT_EQ(Survivors(pointers), c.kept) << c.start << " N=" << c.n;
    }
}

TEST(FilterTopN, TakesOverOnlyAnotherTopN)
{
    UniFilter::FiltersFactory factory;
    const auto top = factory.CreateFilter("TopN", nullptr);
    const auto other = factory.CreateFilter("TopN", nullptr);
    auto& value = dynamic_cast<UniFilter::IIntegerFilter&>(*top);
    EXPECT_EQ(top->GetId(), "TopN");
    EXPECT_EQ(top->GetType(), 2);
    EXPECT_EQ(value.GetValue(), -1);

    top->MergeFrom(factory.CreateFilter("ByCircle", nullptr));
    top->CopyStatesFrom(nullptr);
    EXPECT_EQ(value.GetValue(), -1);

    dynamic_cast<UniFilter::IIntegerFilter&>(*other).SetValue(4);
    other->SetOrder(9);
    top->MergeFrom(other);
    EXPECT_EQ(value.GetValue(), 4);
    const auto clone = other->Clone();
    EXPECT_EQ(dynamic_cast<UniFilter::IIntegerFilter&>(*clone).GetValue(), 4);
    EXPECT_EQ(clone->GetOrder(), 9);
    EXPECT_EQ(clone->GetDescriptor(), other->GetDescriptor());
    EXPECT_FALSE(clone->NeedsReapply());
}

} // namespace
