#include "support/LoadingFakes.h"

#include "engine/data/SublayerGroupSwitcher.h"

#include <gtest/gtest.h>

using namespace loading_test;
using namespace tme::tmrender;

namespace {

// Groups {0, 1} below scale 1000 and {2} from it; sublayers 0 and 2 each over two leaves.
struct Switching : ::testing::Test
{
    TreeFixture detailed{{{0, 0, 10, 10}, {20, 0, 30, 10}}};
    TreeFixture coarse{{{0, 0, 10, 10}, {20, 0, 30, 10}}};
    boost::shared_ptr<ISublayerGeometrySource> detailedSource =
        boost::make_shared<SublayerSharedRTreeWithOrdinals>(SublayerId(1, 0), detailed.root);
    boost::shared_ptr<ISublayerGeometrySource> coarseSource =
        boost::make_shared<SublayerSharedRTreeWithOrdinals>(SublayerId(1, 2), coarse.root);
    SublayerGroupSwitcher switcher{{{0, 1}, {2}}, {1000}, {10, 20}, {50000}};
    ViewTrapezium view = box_view(0, 0, 30, 10);

    void report_detailed(float scale, const SublayerGroupSwitcher::Leaves& loaded)
    {
        switcher.setSublayerState(0, detailedSource, view, scale, loaded);
    }
    void report_coarse(float scale, const SublayerGroupSwitcher::Leaves& loaded)
    {
        switcher.setSublayerState(2, coarseSource, view, scale, loaded);
    }
};

TEST_F(Switching, GroupsByScaleAndRanges)
{
    EXPECT_EQ(switcher.groupIndexForScale(999), 0u);
    EXPECT_EQ(switcher.groupIndexForScale(1000), 1u); // a threshold belongs to the higher group
    EXPECT_TRUE(switcher.isSublayerInGroupForScale(2, 5000));
    EXPECT_FALSE(switcher.isSublayerActive(0, 500)); // nothing reported yet

    report_detailed(500, {});
    switcher.updateActiveGroup();
    const struct
    {
        std::uint32_t id;
        float scale;
        bool active;
    } cases[] = {{0, 500, true}, {0, 10, false}, {1, 15, false}, {1, 21, true}, {2, 500, false}, {7, 500, false}};
    for (const auto& c : cases)
        EXPECT_EQ(switcher.isSublayerActive(c.id, c.scale), c.active) << c.id << " at " << c.scale;
}

TEST_F(Switching, KeepsTheOldGroupUntilTheNewOneHasLoadedTheView)
{
    // The first group change after start happens at once.
    report_coarse(2000, {coarse.leaves[0]});
    switcher.updateActiveGroup();
    EXPECT_EQ(switcher.currentGroup(), 1u);

    // Zoomed in: the coarse group still shows a leaf and the detailed one has loaded half the view.
    report_coarse(500, {coarse.leaves[0]});
    report_detailed(500, {detailed.leaves[0]});
    switcher.updateActiveGroup();
    EXPECT_EQ(switcher.currentGroup(), 1u);
    EXPECT_TRUE(switcher.isSublayerActive(2, 2000));
    EXPECT_FALSE(switcher.isSublayerActive(2, 50000)); // the last group's upper bound

    // Every sublayer of the new group whose range admits the scale must have reported.
    report_detailed(500, {detailed.leaves[0], detailed.leaves[1]});
    switcher.updateActiveGroup();
    EXPECT_EQ(switcher.currentGroup(), 1u);
    switcher.setSublayerState(1, detailedSource, view, 500, {detailed.leaves[0], detailed.leaves[1]});
    switcher.updateActiveGroup();
    EXPECT_EQ(switcher.currentGroup(), 0u);
    EXPECT_TRUE(switcher.isSublayerActive(0, 500));
    EXPECT_FALSE(switcher.isSublayerActive(2, 2000));
}

TEST_F(Switching, SwitchesAtOnceWhenTheOldGroupShowsNothing)
{
    report_coarse(2000, {coarse.leaves[0]});
    switcher.updateActiveGroup();
    report_coarse(500, {}); // nothing of the shown group in view; the detailed group has loaded nothing
    switcher.updateActiveGroup();
    EXPECT_EQ(switcher.currentGroup(), 0u);
}

TEST(SublayerGroupSwitcherInput, RecordsThatDoNotPairUpDoNotBreakIt)
{
    SublayerGroupSwitcher extraThresholds({{0}}, {10, 20, 30}, {}, {});
    EXPECT_EQ(extraThresholds.groupIndexForScale(100), 0u);
    extraThresholds.setSublayerState(0, nullptr, {}, 100, {});
    extraThresholds.updateActiveGroup();
    EXPECT_TRUE(extraThresholds.isSublayerActive(0, 100));

    SublayerGroupSwitcher empty({}, {}, {}, {});
    empty.setSublayerState(0, nullptr, {}, 100, {});
    empty.updateActiveGroup();
    EXPECT_FALSE(empty.isSublayerActive(0, 100));
}

} // namespace
