// The choice of the current indoor complex among those in view.

#include "cartography/widgets/IndoorEventsListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace IndoorListenerTest {

using Carto::BuildingCoverage;
using Carto::ComplexId;

BuildingCoverage Record(unsigned id, std::int64_t visible, std::int64_t distance2)
{
    BuildingCoverage record;
    record.building = {1, id};
    record.visible_area = visible;
    record.distance2 = distance2;
    return record;
}

struct Listener
{
    std::vector<unsigned> chosen;
    int left = 0;
    Cartography::IndoorEventsListener listener{[this](const ComplexId& id) { chosen.push_back(id.object_id); },
                                               [this] { ++left; }};
};

TEST(IndoorEventsListener, ChoosesOneComplexAmongThoseInView)
{
    const struct
    {
        const char* what;
        std::vector<BuildingCoverage> first;  // makes the current complex (none when empty)
        std::vector<BuildingCoverage> report;
        std::vector<unsigned> calls;          // complex callbacks after the first report
    } cases[] = {
        {"a near current complex stays whatever the others score",
         {Record(1, 1, 1)}, {Record(2, 1000000, 250000), Record(1, 1, 9999)}, {}},
        {"equal scores, none current: the first", {}, {Record(3, 500000, 250000), Record(4, 500000, 250000)}, {3}},
        {"the current one left: the better of the others",
         {Record(1, 1, 1)}, {Record(2, 100000, 250000), Record(3, 200000, 250000)}, {3}},
        {"all score 0 with the current among them: nothing",
         {Record(1, 1, 1)}, {Record(2, 0, 250000), Record(1, 0, 250000)}, {}},
        {"all score 0 without the current: the first", {Record(1, 1, 1)}, {Record(2, 0, 20000), Record(3, -5, 20000)}, {2}},
        {"0.25 against a current 0.2: the other", {Record(1, 1, 1)},
         {Record(1, 200000, 1000000), Record(2, 250000, 1000000)}, {2}},
        {"0.14 against a current 0.2: the current is the best and stays", {Record(1, 1, 1)},
         {Record(1, 200000, 1000000), Record(2, 140000, 1000000)}, {}},
        {"a third of the current's score: the current stays", {Record(1, 1, 1)},
         {Record(1, 300000, 1000000), Record(2, 100000, 1000000)}, {}},
        {"small squared distances count as 250000", {}, {Record(5, 100, 1), Record(6, 200, 100000)}, {6}},
    };
    for (const auto& c : cases) {
        Listener l;
        if (!c.first.empty())
            l.listener.OnVisibleComplexesChanged(c.first);
        l.chosen.clear();
        l.listener.OnVisibleComplexesChanged(c.report);
        EXPECT_EQ(l.chosen, c.calls) << c.what;
    }
}

TEST(IndoorEventsListener, OneComplexThenNone)
{
    Listener l;
    l.listener.on_coverage_changed({Record(7, 1, 1)});
    l.listener.on_coverage_changed({Record(7, 5, 5)}); // the same complex: nothing
    EXPECT_EQ(l.chosen, std::vector<unsigned>{7});
    l.listener.on_coverage_changed({});
    l.listener.on_coverage_changed({});
    EXPECT_EQ(l.left, 1);
    EXPECT_TRUE(l.listener.Current() == ComplexId{});
    // Empty callbacks are not called.
    Cartography::IndoorEventsListener silent({}, {});
    silent.OnVisibleComplexesChanged({Record(1, 1, 1)});
    silent.OnVisibleComplexesChanged({});
    EXPECT_TRUE(silent.Current() == ComplexId{});
}

} // namespace IndoorListenerTest
