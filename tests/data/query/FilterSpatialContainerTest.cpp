#include "data/query/filter_spatial_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using VortData::filter_spatial_container;
using VortData::i_filter_spatial;
using VortData::spatial_rect;

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// A child that passes points inside its rectangle (or answers a fixed verdict) and writes its
// name into a shared log whenever it is asked.
class recording_filter : public i_filter_spatial
{
public:
    recording_filter(std::string name, spatial_rect rect, std::vector<std::string>& log, bool use_rect = true,
                     bool verdict = true)
        : name_(std::move(name)), rect_(rect), log_(log), use_rect_(use_rect), verdict_(verdict)
    {
    }
    bool check(std::int32_t x, std::int32_t y) const override
    {
        log_.push_back(name_);
        return use_rect_ ? rect_.contains(x, y) : verdict_;
    }
    spatial_rect bounds() const override { return rect_; }

private:
    std::string name_;
    spatial_rect rect_;
    std::vector<std::string>& log_;
    bool use_rect_;
    bool verdict_;
};

void add(filter_spatial_container& container, i_filter_spatial* filter)
{
    std::unique_ptr<i_filter_spatial> owned(filter);
    container.add(owned);
    EXPECT_EQ(owned, nullptr);
}

void expect_rect(const spatial_rect& actual, const spatial_rect& expected)
{
    EXPECT_EQ(actual.x_min, expected.x_min);
    EXPECT_EQ(actual.x_max, expected.x_max);
    EXPECT_EQ(actual.y_min, expected.y_min);
    EXPECT_EQ(actual.y_max, expected.y_max);
}

TEST(FilterSpatialContainerTest, EmptyContainerRejectsEveryPoint)
{
    const filter_spatial_container container;
    expect_rect(container.bounds(), {int_max, int_min, int_max, int_min});
    EXPECT_TRUE(container.bounds().is_empty());
    for (const auto& p : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {0, 0}, {int_min, int_min}, {int_max, int_max}, {int_min, int_max}, {-1, 1}})
        EXPECT_FALSE(container.check(p.first, p.second));
}

TEST(FilterSpatialContainerTest, BoundsAreTheIntersectionOfTheChildren)
{
    const struct {
        const char* name;
        std::vector<spatial_rect> children;
        spatial_rect expected;
    } cases[] = {
        {"one child keeps its bounds", {{-5, 10, 0, 20}}, {-5, 10, 0, 20}},
        {"overlap", {{0, 10, 0, 10}, {5, 20, -5, 7}}, {5, 10, 0, 7}},
        {"edges that touch still overlap", {{0, 10, 0, 10}, {10, 20, 10, 20}}, {10, 10, 10, 10}},
        {"disjoint in x", {{0, 10, 0, 10}, {11, 20, 0, 10}}, {int_max, int_min, int_max, int_min}},
        {"disjoint in y", {{0, 10, 0, 10}, {0, 10, -20, -1}}, {int_max, int_min, int_max, int_min}},
        {"three children narrow step by step", {{0, 100, 0, 100}, {10, 90, 20, 80}, {-50, 50, 50, 150}},
         {10, 50, 50, 80}},
        {"whole plane does not widen", {{int_min, int_max, int_min, int_max}, {1, 2, 3, 4}}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        filter_spatial_container container;
        for (const spatial_rect& r : c.children)
            add(container, new recording_filter("child", r, log));
        expect_rect(container.bounds(), c.expected);
    }
}

TEST(FilterSpatialContainerTest, ChildBoundsAreNotAskedOnceTheIntersectionIsEmpty)
{
    // A child whose bounds() would trip the test if asked after the bounds became empty.
    class failing_bounds : public i_filter_spatial
    {
    public:
        bool check(std::int32_t, std::int32_t) const override { return true; }
        spatial_rect bounds() const override
        {
            ADD_FAILURE() << "bounds asked after an empty intersection";
            return {int_min, int_max, int_min, int_max};
        }
    };
    std::vector<std::string> log;
    filter_spatial_container container;
    add(container, new recording_filter("a", {0, 1, 0, 1}, log));
    add(container, new recording_filter("b", {5, 6, 5, 6}, log));
    add(container, new failing_bounds);
    expect_rect(container.bounds(), {int_max, int_min, int_max, int_min});
}

TEST(FilterSpatialContainerTest, CheckTestsBoundsThenAsksChildrenInOrder)
{
    std::vector<std::string> log;
    filter_spatial_container container;
    // "a" and "c" pass by rectangle; "b" passes only below x = 5 (its bounds are wider).
    add(container, new recording_filter("a", {0, 10, 0, 10}, log));
    add(container, new recording_filter("b", {int_min, 4, int_min, int_max}, log));
    add(container, new recording_filter("c", {-10, 20, -10, 20}, log));
    expect_rect(container.bounds(), {0, 4, 0, 10});

    const struct {
        std::int32_t x, y;
        bool passes;
        std::vector<std::string> asked;
    } cases[] = {
        {2, 5, true, {"a", "b", "c"}},
        {0, 0, true, {"a", "b", "c"}},   // x_min, y_min edges are inside
        {4, 10, true, {"a", "b", "c"}},  // x_max, y_max edges are inside
        {5, 5, false, {}},               // right of the bounds: no child asked
        {-1, 5, false, {}},
        {2, 11, false, {}},
        {2, -1, false, {}},
        {int_min, int_max, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        log.clear();
        EXPECT_EQ(container.check(c.x, c.y), c.passes);
        EXPECT_EQ(log, c.asked);
    }
}

TEST(FilterSpatialContainerTest, FirstRejectingChildEndsTheCheck)
{
    std::vector<std::string> log;
    filter_spatial_container container;
    const spatial_rect all{-100, 100, -100, 100};
    add(container, new recording_filter("a", all, log, false, true));
    add(container, new recording_filter("b", all, log, false, false));
    add(container, new recording_filter("c", all, log, false, true));
    EXPECT_FALSE(container.check(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(FilterSpatialContainerTest, SingleChildAnswersAsThatChild)
{
    std::vector<std::string> log;
    filter_spatial_container container;
    add(container, new recording_filter("only", {-3, 3, -3, 3}, log, false, false));
    expect_rect(container.bounds(), {-3, 3, -3, 3});
    EXPECT_FALSE(container.check(0, 0)); // inside the bounds, but the child says no
    EXPECT_EQ(log, std::vector<std::string>{"only"});
}

TEST(FilterSpatialContainerTest, AddingNothingIsRefused)
{
    std::vector<std::string> log;
    filter_spatial_container container;
    add(container, new recording_filter("a", {0, 1, 0, 1}, log));
    std::unique_ptr<i_filter_spatial> none;
    EXPECT_THROW(container.add(none), std::invalid_argument);
    expect_rect(container.bounds(), {0, 1, 0, 1});
    EXPECT_TRUE(container.check(1, 1));
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

} // namespace
