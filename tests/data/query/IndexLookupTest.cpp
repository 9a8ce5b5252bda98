#include "tests/data/columns/ColumnFixture.h"

#include "data/query/qit_index_lookup.h"
#include "data/tstd/umsgexception.h"
#include "tools/datafile_builder/index_writer.h"

#include <gtest/gtest.h>

#include <optional>

#include <cctype>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;
using column_fixture::counted_view;
using values = std::vector<std::uint32_t>;

VortData::srv_idx_data_file_gen opener(const db::index_blocks& blocks)
{
    return VortData::srv_idx_data_file_gen(counted_view(blocks.xdir), counted_view(blocks.data));
}

// All values of `key` through the lookup's find/next pattern; none when find fails.
std::optional<values> lookup(VortData::qit_index_lookup& index, std::uint32_t key)
{
    if (!index.find(key))
        return std::nullopt;
    values out{index.value()};
    while (index.next())
        out.push_back(index.value());
    EXPECT_FALSE(index.next()); // stays false after the last value
    return out;
}

db::index_spec sample_spec()
{
    db::index_spec spec;
    spec.groups = {{3, {30}}, {5, {}}, {7, {70, 71, 72}}, {10, {100000}}, {20, {200, 201}}, {1000, {5}}};
    spec.groups_per_segment = 2;
    spec.sentinel_key = 5000u; // keys between 1000 and 5000 are above the greatest key
    return spec;
}

struct key_case
{
    std::uint32_t key;
    std::optional<values> expected;
};

const std::vector<key_case>& sample_cases()
{
    static const std::vector<key_case> cases = {
        {0, std::nullopt},    {2, std::nullopt},     {3, values{30}},  {4, std::nullopt},
        {5, std::nullopt},    {6, std::nullopt},     {7, values{70, 71, 72}},
        {9, std::nullopt},    {10, values{100000}}, {11, std::nullopt}, {20, values{200, 201}},
        {999, std::nullopt},  {1000, values{5}},
        // above the greatest key but below the sentinel: not found, nothing read past "data"
        {1001, std::nullopt}, {4999, std::nullopt},
        {5000, std::nullopt}, {0xFFFFFFFFu, std::nullopt},
    };
    return cases;
}

TEST(IndexLookupTest, KeysBelowAtBetweenAndAboveInAnyOrder)
{
    const db::index_blocks blocks = db::write_index(sample_spec());
    const VortData::srv_idx_data_file_gen index = opener(blocks);
    const std::vector<key_case>& cases = sample_cases();

    std::vector<std::size_t> ascending, descending, zigzag;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ascending.push_back(i);
        descending.insert(descending.begin(), i);
        zigzag.push_back(i % 2 ? cases.size() - 1 - i / 2 : i / 2);
    }
    for (const auto& order : {ascending, descending, zigzag}) {
        VortData::qit_index_lookup shared(index); // one cursor reused across all keys
        for (std::size_t i : order) {
            SCOPED_TRACE(cases[i].key);
            EXPECT_EQ(lookup(shared, cases[i].key), cases[i].expected);
            VortData::qit_index_lookup fresh(index);
            EXPECT_EQ(lookup(fresh, cases[i].key), cases[i].expected);
        }
    }
}

TEST(IndexLookupTest, RepeatedAndEmptyGroupsResumeCorrectly)
{
    const db::index_blocks blocks = db::write_index(sample_spec());
    const VortData::srv_idx_data_file_gen index = opener(blocks);
    VortData::qit_index_lookup lookup_(index);
    EXPECT_FALSE(lookup_.find(6));  // stops at the greater key 7
    EXPECT_TRUE(lookup_.find(7));   // answered from the key already read
    EXPECT_EQ(lookup_.value(), 70u);
    EXPECT_TRUE(lookup_.find(10));  // skips the rest of 7's group
    EXPECT_EQ(lookup_.value(), 100000u);
    EXPECT_TRUE(lookup_.find(3));   // a smaller key locates again
    EXPECT_FALSE(lookup_.find(5));  // empty group
    EXPECT_FALSE(lookup_.next());
    EXPECT_TRUE(lookup_.find(7));   // continues after the empty group
    EXPECT_EQ(lookup(lookup_, 7), values({70, 71, 72}));
}

TEST(IndexLookupTest, EmptyIndexAndSingleSegment)
{
    const db::index_blocks empty = db::write_index(db::index_spec());
    const VortData::srv_idx_data_file_gen empty_index = opener(empty);
    VortData::qit_index_lookup none(empty_index);
    EXPECT_FALSE(none.find(0));
    EXPECT_FALSE(none.find(1));

    db::index_spec spec;
    spec.groups = {{1, {1}}, {2, {2, 2}}, {0xFFFFFFFEu, {9}}};
    spec.groups_per_segment = 100;
    const db::index_blocks one = db::write_index(spec);
    const VortData::srv_idx_data_file_gen one_index = opener(one);
    VortData::qit_index_lookup lookup_(one_index);
    EXPECT_EQ(lookup(lookup_, 0xFFFFFFFEu), values{9});
    EXPECT_EQ(lookup(lookup_, 2), values({2, 2}));
    EXPECT_EQ(lookup(lookup_, 0xFFFFFFFFu), std::nullopt);
}

db::bytes with_uint(std::initializer_list<std::uint32_t> numbers)
{
    db::bytes out;
    for (std::uint32_t n : numbers)
        out = db::concat({out, db::prefix_uint(n)});
    return out;
}

TEST(IndexLookupTest, CorruptIndexDataGivesTheDocumentedErrors)
{
    // key 1 claims one byte of values but its value takes two.
    db::index_blocks overrun;
    overrun.data = db::concat({with_uint({1, 1}), db::prefix_uint(300), with_uint({4, 1, 4})});
    overrun.xdir = db::concat({db::u32le(1), db::u32le(0), db::u32le(9), db::u32le(std::uint32_t(overrun.data.size()))});
    const VortData::srv_idx_data_file_gen overrun_index = opener(overrun);
    VortData::qit_index_lookup lookup_(overrun_index);
    try {
        lookup_.find(1);
        FAIL() << "no exception";
    } catch (const tstd::umsgexception& e) {
        EXPECT_EQ(e.message(), L"data corrupted");
    }
    EXPECT_FALSE(lookup_.next());
    EXPECT_FALSE(lookup_.find(2)); // usable again after the failure

    // A group length past the end of "data".
    db::index_blocks truncated;
    truncated.data = with_uint({1, 10, 5});
    truncated.xdir = db::concat({db::u32le(1), db::u32le(0), db::u32le(9), db::u32le(3)});
    const VortData::srv_idx_data_file_gen truncated_index = opener(truncated);
    VortData::qit_index_lookup cut(truncated_index);
    ASSERT_TRUE(cut.find(1));
    EXPECT_EQ(cut.value(), 5u);
    EXPECT_THROW(cut.next(), std::runtime_error);
    VortData::qit_index_lookup skipping(truncated_index);
    EXPECT_FALSE(skipping.find(4)); // the overlong group is skipped up to the end of "data"

    // A malformed prefix-length integer where a key should be.
    db::index_blocks bad_prefix;
    bad_prefix.data = {0xFC, 0, 0};
    bad_prefix.xdir = db::concat({db::u32le(1), db::u32le(0), db::u32le(9), db::u32le(3)});
    const VortData::srv_idx_data_file_gen bad_prefix_index = opener(bad_prefix);
    VortData::qit_index_lookup bad(bad_prefix_index);
    try {
        bad.find(1);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid compressed integral format");
    }

    // A segment offset beyond "data" is not reachable.
    db::index_blocks far;
    far.data = with_uint({1, 1, 5});
    far.xdir = db::concat({db::u32le(1), db::u32le(100), db::u32le(9), db::u32le(3)});
    const VortData::srv_idx_data_file_gen far_index = opener(far);
    VortData::qit_index_lookup beyond(far_index);
    EXPECT_FALSE(beyond.find(1));
}

TEST(IndexLookupTest, MalformedKeyTablesFailToOpen)
{
    const db::index_blocks blocks = db::write_index(sample_spec());
    for (std::size_t size : {std::size_t(0), std::size_t(7), blocks.xdir.size() - 1}) {
        SCOPED_TRACE(size);
        const db::bytes xdir(blocks.xdir.begin(), blocks.xdir.begin() + size);
        try {
            VortData::srv_idx_data_file_gen(counted_view(xdir), counted_view(blocks.data));
            FAIL() << "no exception";
        } catch (const tstd::umsgexception& e) {
            EXPECT_EQ(e.message(), L"invalid directory size");
        }
    }
}

// Every truncation of "data" and every flipped bit of both sub-blocks: each look-up either
// answers or throws one of the documented exceptions; sanitizers watch the reads.
TEST(IndexLookupTest, DamagedIndexesNeverReadOutOfBounds)
{
    const db::index_blocks good = db::write_index(sample_spec());
    auto walk = [](const db::index_blocks& blocks) {
        try {
            const VortData::srv_idx_data_file_gen index = opener(blocks);
            VortData::qit_index_lookup shared(index);
            for (const key_case& c : sample_cases()) {
                try {
                    lookup(shared, c.key);
                } catch (const std::exception&) {
                }
            }
        } catch (const std::exception&) {
        }
    };
    for (std::size_t length = 0; length < good.data.size(); ++length) {
        db::index_blocks damaged = good;
        damaged.data.resize(length);
        walk(damaged);
    }
    for (std::size_t bit = 0; bit < good.data.size() * 8; ++bit) {
        db::index_blocks damaged = good;
        damaged.data = db::bit_flipped(good.data, bit);
        walk(damaged);
    }
    for (std::size_t bit = 0; bit < good.xdir.size() * 8; ++bit) {
        db::index_blocks damaged = good;
        damaged.xdir = db::bit_flipped(good.xdir, bit);
        walk(damaged);
    }
}

// The outcome of moving a lookup of `key` on to the first value not below `target`: one step
// at a time with next(), or in one call; the value stood on, or the error thrown.
std::string move_on(const VortData::srv_idx_data_file_gen& index, std::uint32_t key, std::uint32_t target, bool at_once)
{
    VortData::qit_index_lookup lookup(index);
    try {
        if (!lookup.find(key))
            return "no key";
        bool found = true;
        if (at_once)
            found = lookup.next_not_below(target);
        else
            while (found && lookup.value() < target)
                found = lookup.next();
        if (!found)
            return "end";
        const std::string value = std::to_string(lookup.value());
        return value + (lookup.next() ? "+" : ".");
    } catch (const std::exception& error) {
        return error.what();
    }
}

// Moving on in one call reads values of every length straight from memory, and agrees with
// stepping through next() on every target, for the intact index and for every damaged byte of
// its data, read in place and read through a view.
TEST(IndexLookupTest, NextNotBelowAgreesWithSteppingOnEveryTargetAndDamage)
{
    db::index_spec spec;
    spec.groups = {{1, {3}}, {4, {1, 100, 300, 20000, 70000, 3000000, 0x12345678u, 0x12345679u}}, {9, {7, 8}}};
    const db::index_blocks intact = db::write_index(spec);
    const std::uint32_t targets[] = {0, 1, 2, 100, 101, 20000, 69999, 3000000, 0x12345678u, 0x12345679u, 0xFFFFFFFFu};
    auto outcomes_agree = [&](const db::index_blocks& blocks, bool expect_values) {
        for (bool in_memory : {true, false}) {
            const VortData::srv_idx_data_file_gen index(
                counted_view(blocks.xdir), counted_view(blocks.data, in_memory ? nullptr : std::make_shared<int>(0)));
            for (std::uint32_t target : targets) {
                const std::string stepped = move_on(index, 4, target, false);
                EXPECT_EQ(move_on(index, 4, target, true), stepped) << "target " << target << " in memory " << in_memory;
                if (expect_values)
                    EXPECT_TRUE(stepped == "end" || std::isdigit(static_cast<unsigned char>(stepped[0])));
            }
        }
    };
    outcomes_agree(intact, true);
    EXPECT_EQ(move_on(VortData::srv_idx_data_file_gen(counted_view(intact.xdir), counted_view(intact.data)), 4, 101, true),
              "300+");
    for (std::size_t at = 0; at < intact.data.size(); ++at) {
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            db::index_blocks damaged = intact;
            damaged.data[at] ^= flip;
            SCOPED_TRACE(testing::Message() << "byte " << at << " flipped by " << int(flip));
            outcomes_agree(damaged, false);
        }
    }
}

} // namespace
