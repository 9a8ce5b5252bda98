#include "tests/data/container/DataFileBytes.h"

#include "data/container/named_block_list.h"
#include "data/container/database.h"
#include "data/tables/index/idx_fil_to_doors.h"
#include "data/tables/index/idx_map_to_building.h"
#include "data/query/srv_idx_impl.h"
#include "data/tstd/umsgexception.h"
#include "tools/datafile_builder/index_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;

// A "data" block with the given index blocks; keeps the database and the index directories.
struct data_block
{
    explicit data_block(const db::directory& dir)
        : base(view_of(dir.build()), boost::shared_ptr<LangService::LangServiceOp>())
    {
    }

    const VortData::named_block_list& index_block(const std::string& name)
    {
        blocks.emplace_back(new VortData::named_block_list(base.directory().get(name).view));
        return *blocks.back();
    }

    VortData::database base;
    std::vector<std::unique_ptr<VortData::named_block_list>> blocks;
};

db::index_spec doors_spec()
{
    db::index_spec spec;
    spec.groups = {{2, {11}}, {4, {40, 41, 42}}, {9, {}}, {70000, {1, 2}}};
    spec.groups_per_segment = 1;
    return spec;
}

TEST(IndexBaseTest, LookupAllAndCountOfEveryKind)
{
    data_block data(db::directory().add("fil_to_doors", db::write_index(doors_spec()).to_directory()));
    const VortData::idx_fil_to_doors index(data.index_block(VortData::idx_fil_to_doors::name_), data.base);

    const struct {
        std::uint32_t key;
        std::vector<unsigned int> values; // empty: absent
    } cases[] = {{1, {}}, {2, {11}}, {3, {}}, {4, {40, 41, 42}}, {9, {}}, {70000, {1, 2}}, {70001, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::unique_ptr<std::vector<unsigned int>> all = index.lookup_all(c.key);
        if (c.values.empty()) {
            EXPECT_EQ(all, nullptr); // absent: none, not an empty vector
        } else {
            ASSERT_NE(all, nullptr);
            EXPECT_EQ(*all, c.values);
        }
        EXPECT_EQ(index.count(c.key), c.values.size());
    }
}

TEST(IndexBaseTest, IndexBlockNeedsBothSubBlocks)
{
    const db::index_blocks blocks = db::write_index(doors_spec());
    data_block data(db::directory()
                        .add("no_xdir", db::directory().add("data", blocks.data))
                        .add("no_data", db::directory().add("xdir", blocks.xdir)));
    EXPECT_EQ(thrown_message([&] { VortData::srv_idx_impl index(data.index_block("no_xdir")); }),
              "unavailable part requested: xdir");
    EXPECT_EQ(thrown_message([&] { VortData::srv_idx_impl index(data.index_block("no_data")); }),
              "unavailable part requested: data");
}

TEST(IndexBaseTest, CorruptDataReachesTheCaller)
{
    db::index_blocks blocks = db::write_index(doors_spec());
    blocks.data[1] = 0; // key 2's group claims no bytes although its value follows
    data_block data(db::directory().add("map_to_building", blocks.to_directory()));
    const VortData::idx_map_to_building index(data.index_block("map_to_building"), data.base);
    EXPECT_EQ(index.lookup_all(2), nullptr);
    EXPECT_EQ(index.count(2), 0u);
    db::index_blocks overrun = db::write_index(doors_spec());
    overrun.data[1] = 1;                       // length 1 ...
    overrun.data[2] = 0x80;                    // ... but a two-byte value
    data_block broken(db::directory().add("map_to_building", overrun.to_directory()));
    const VortData::idx_map_to_building bad(broken.index_block("map_to_building"), broken.base);
    EXPECT_THROW(bad.lookup_all(2), tstd::umsgexception);
    EXPECT_THROW(bad.count(2), tstd::umsgexception);
}

// Stand-ins for table classes: a block name and their own prerequisite.
struct fake_parent
{
    static std::string name_;
    static bool check_prerequisites(const VortData::database&) { return true; }
};
std::string fake_parent::name_ = "parent";

struct fake_child
{
    static std::string name_;
    static bool check_prerequisites(const VortData::database& db)
    {
        return db.directory().find(fake_parent::name_) != nullptr;
    }
};
std::string fake_child::name_ = "child";

struct probe : VortData::srv_idx_impl
{
    using srv_idx_impl::tables_present;
};

TEST(IndexBaseTest, PrerequisitesFollowTheTablesOwnChecks)
{
    const db::bytes some = {1};
    const struct {
        std::vector<std::string> blocks;
        bool expected;
    } cases[] = {
        {{}, false},
        {{"child"}, false},          // present, but its own prerequisite is missing
        {{"parent"}, false},
        {{"child", "parent"}, true},
    };
    for (const auto& c : cases) {
        db::directory dir;
        dir.add("other", some);
        for (const std::string& name : c.blocks)
            dir.add(name, some);
        data_block data(dir);
        EXPECT_EQ((probe::tables_present<fake_parent, fake_child>(data.base)), c.expected);
        EXPECT_TRUE(probe::tables_present<>(data.base));
    }
    data_block data(db::directory().add("other", some));
    EXPECT_TRUE(VortData::idx_fil_to_doors::check_prerequisites(data.base));
    EXPECT_TRUE(VortData::idx_map_to_building::check_prerequisites(data.base));
    EXPECT_EQ(VortData::idx_fil_to_doors::name_, "fil_to_doors");
    EXPECT_EQ(VortData::idx_map_to_building::name_, "map_to_building");
    EXPECT_NE(&unicore::type_tag<VortData::idx_fil_to_doors>::tag,
              &unicore::type_tag<VortData::idx_map_to_building>::tag);
}

} // namespace
