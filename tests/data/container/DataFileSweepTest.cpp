#include "tests/data/container/DataFileBytes.h"
#include "tests/data/container/DataFileWalker.h"

#include <gtest/gtest.h>

using datafile_builder::bytes;

namespace {

// Cut short anywhere, a file must end in an exception or valid values: never a crash, a hang
// or an out-of-bounds read (the sanitizers watch).
TEST(DataFileSweep, TruncatedAtEveryOffset)
{
    const bytes whole = datafile_builder::sample_file().build();
    EXPECT_GT(walk_data_file(file_of(whole), true), 10u);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        for (bool verify : {false, true}) {
            walk_data_file(file_of(datafile_builder::truncated(whole, length)), verify);
        }
    }
}

TEST(DataFileSweep, EveryBitFlipped)
{
    const bytes whole = datafile_builder::sample_file().build();
    for (std::size_t bit = 0; bit < whole.size() * 8; ++bit) {
        walk_data_file(file_of(datafile_builder::bit_flipped(whole, bit)), false);
    }
}

TEST(DataFileSweep, HugeLengthsInHeaderAndDirectories)
{
    const bytes whole = datafile_builder::sample_file().build();
    for (std::size_t at = 5; at + 4 <= whole.size(); ++at) {
        for (std::uint32_t value : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u}) {
            bytes damaged = whole;
            datafile_builder::put_u32le(damaged, at, value);
            walk_data_file(file_of(damaged), false);
        }
    }
}

} // namespace
