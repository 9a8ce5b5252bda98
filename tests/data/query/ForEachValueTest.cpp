#include "tests/data/columns/ColumnFixture.h"

#include "data/query/for_each_value.h"
#include "data/query/qit_index_lookup.h"
#include "tools/datafile_builder/index_writer.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

namespace db = datafile_builder;
using column_fixture::counted_view;
using values = std::vector<unsigned int>;

VortData::srv_idx_data_file_gen opener(const db::index_blocks& blocks)
{
    return VortData::srv_idx_data_file_gen(counted_view(blocks.xdir), counted_view(blocks.data));
}

db::index_blocks sample_index()
{
    db::index_spec spec;
    spec.groups = {{2, {20}}, {4, {40, 41, 42, 43}}, {6, {}}, {9, {90, 91}}, {70000, {7}}};
    spec.groups_per_segment = 2;
    return db::write_index(spec);
}

TEST(ForEachValueTest, CallsTheFunctionForEachValueUntilItStops)
{
    const db::index_blocks blocks = sample_index();
    const VortData::srv_idx_data_file_gen index = opener(blocks);
    VortData::qit_index_lookup lookup(index);

    const struct {
        std::uint32_t key;
        unsigned int stop_after; // the call that returns false; 0: never
        values seen;
        unsigned int calls;
    } cases[] = {
        {4, 0, {40, 41, 42, 43}, 4},  // every value, ascending
        {4, 2, {40, 41}, 2},          // the stopping call is counted
        {4, 1, {40}, 1},
        {4, 4, {40, 41, 42, 43}, 4},  // stop on the last value
        {2, 0, {20}, 1},
        {9, 0, {90, 91}, 2},
        {70000, 0, {7}, 1},
        {1, 0, {}, 0},                // below the first key
        {6, 0, {}, 0},                // key stored without values
        {5, 0, {}, 0},                // between keys
        {70001, 0, {}, 0},            // above the greatest key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        values seen;
        const unsigned int calls = VortData::for_each_value(lookup, c.key, [&](unsigned int v) {
            seen.push_back(v);
            return seen.size() != c.stop_after;
        });
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(ForEachValueTest, EmptyFunctionThrowsEvenForAnAbsentKey)
{
    const db::index_blocks blocks = sample_index();
    const VortData::srv_idx_data_file_gen index = opener(blocks);
    VortData::qit_index_lookup lookup(index);
    const boost::function<bool(unsigned int)> none;
    for (std::uint32_t key : {4u, 5u}) {
        try {
            VortData::for_each_value(lookup, key, none);
            FAIL() << "no exception for key " << key;
        } catch (const boost::bad_function_call& e) {
            EXPECT_STREQ(e.what(), "call to empty boost::function");
        }
    }
    // The lookup was not moved and still answers.
    unsigned int sum = 0;
    EXPECT_EQ(VortData::for_each_value(lookup, 9, [&](unsigned int v) { return sum += v, true; }), 2u);
    EXPECT_EQ(sum, 181u);
}

TEST(ForEachValueTest, CorruptValuesStopTheWalkWithTheLookupError)
{
    // Key 1 claims ten bytes of values; "data" ends after the first.
    db::index_blocks truncated;
    truncated.data = db::concat({db::prefix_uint(1), db::prefix_uint(10), db::prefix_uint(5)});
    truncated.xdir = db::concat({db::u32le(1), db::u32le(0), db::u32le(9), db::u32le(3)});
    const VortData::srv_idx_data_file_gen index = opener(truncated);
    VortData::qit_index_lookup lookup(index);
    values seen;
    EXPECT_THROW(VortData::for_each_value(lookup, 1,
                                          [&](unsigned int v) {
                                              seen.push_back(v);
                                              return true;
                                          }),
                 std::runtime_error);
    EXPECT_EQ(seen, values{5});
}

} // namespace
