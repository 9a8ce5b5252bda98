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

// A table of three columns (separate numbers, separate wide texts, an indexed grouped key) in
// segments of a few rows, for the sweeps of the column readers.
bytes column_file()
{
    namespace db = datafile_builder;
    std::vector<db::cell> numbers, texts, keys;
    for (std::uint32_t row = 0; row < 24; ++row) {
        numbers.emplace_back(row * 1000u + 7u);
        texts.emplace_back(row % 3 == 0 ? std::wstring(L"Улица ") + wchar_t(L'А' + row) : std::wstring(L"x"));
        keys.emplace_back(row / 3 * 7u);
    }
    const auto spec = [](const char* name, db::value_type type, db::storage_kind storage, bool indexed) {
        return db::column_spec{name, type, storage, indexed, 0u, 4u, 1u};
    };
    db::directory table;
    table.add("id", db::write_column(spec("id", db::value_type::uint32, db::storage_kind::separate, false), numbers).to_directory());
    table.add("name", db::write_column(spec("name", db::value_type::wide_text, db::storage_kind::separate, false), texts).to_directory());
    table.add("key", db::write_column(spec("key", db::value_type::uint32, db::storage_kind::grouped, true), keys).to_directory());
    db::data_file file;
    file.main.add("data", db::directory().add("street", table));
    return file.build();
}

// The column readers meet the same damage: every truncation and every bit flip of a table.
TEST_P(DataFileSweep, ColumnsTruncatedAndBitFlipped)
{
    const bytes whole = column_file();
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
