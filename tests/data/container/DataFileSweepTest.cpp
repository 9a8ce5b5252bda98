#include "tests/data/container/DataFileBytes.h"
#include "tests/data/container/DataFileWalker.h"
#include "tools/datafile_builder/column_writer.h"

#include <gtest/gtest.h>

using datafile_builder::bytes;

namespace {

// Every sweep runs over both ways of reading a file: positioned reads and the file's mapping.
class DataFileSweep : public ::testing::TestWithParam<unicore::read_path>
{
};

// Cut short anywhere, a file must end in an exception or valid values: never a crash, a hang
// or an out-of-bounds read (the sanitizers watch).
TEST_P(DataFileSweep, TruncatedAtEveryOffset)
{
    const bytes whole = datafile_builder::sample_file().build();
    EXPECT_GT(walk_data_file(file_of(whole, GetParam()), true), 10u);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        for (bool verify : {false, true}) {
            walk_data_file(file_of(datafile_builder::truncated(whole, length), GetParam()), verify);
        }
    }
}

TEST_P(DataFileSweep, EveryBitFlipped)
{
    const bytes whole = datafile_builder::sample_file().build();
    for (std::size_t bit = 0; bit < whole.size() * 8; ++bit) {
        walk_data_file(file_of(datafile_builder::bit_flipped(whole, bit), GetParam()), false);
    }
}

TEST_P(DataFileSweep, HugeLengthsInHeaderAndDirectories)
{
    const bytes whole = datafile_builder::sample_file().build();
    for (std::size_t at = 5; at + 4 <= whole.size(); ++at) {
        for (std::uint32_t value : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u}) {
            bytes damaged = whole;
            datafile_builder::put_u32le(damaged, at, value);
            walk_data_file(file_of(damaged, GetParam()), false);
        }
    }
}

// The column readers meet the same damage: every truncation and every bit flip of a table.
TEST_P(DataFileSweep, ColumnsTruncatedAndBitFlipped)
{
    const bytes whole = datafile_builder::sample_table_file().build();
    EXPECT_GT(walk_data_file(file_of(whole, GetParam()), true), 10u);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        walk_data_file(file_of(datafile_builder::truncated(whole, length), GetParam()), false);
    }
    for (std::size_t bit = 0; bit < whole.size() * 8; ++bit) {
        walk_data_file(file_of(datafile_builder::bit_flipped(whole, bit), GetParam()), false);
    }
}

INSTANTIATE_TEST_SUITE_P(ReadPaths, DataFileSweep,
                         ::testing::Values(unicore::read_path::positioned, unicore::read_path::mapped),
                         [](const ::testing::TestParamInfo<unicore::read_path>& info) {
                             return info.param == unicore::read_path::mapped ? "Mapped" : "Positioned";
                         });

} // namespace
