#include "tests/data/columns/ColumnFixture.h"

#include "data/container/named_block_list.h"
#include "data/query/entry_locator.h"
#include "data/query/field_data_stream.h"
#include "data/query/segment_index.h"
#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/tstd/umsgexception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <random>

using namespace VortData;
using namespace column_fixture;
using fld = srv_fld_data_file_gen::data_file;
using ifld = srv_ifld_data_file_gen::data_file;

namespace {

db::bytes keys_table(const std::vector<std::uint32_t>& keys, std::uint32_t entry_size)
{
    db::bytes out;
    for (std::uint32_t k : keys) {
        const db::bytes word = db::u32le(k);
        out.insert(out.end(), word.begin(), word.end());
        out.insert(out.end(), entry_size - 4, 0);
    }
    return out;
}

std::uint32_t num(const db::cell& c)
{
    if (const auto* u = boost::get<std::uint32_t>(&static_cast<const db::cell::base&>(c)))
        return *u;
    if (const auto* i = boost::get<std::int32_t>(&static_cast<const db::cell::base&>(c)))
        return std::uint32_t(*i);
    return boost::get<bool>(static_cast<const db::cell::base&>(c)) ? 1 : 0;
}

template <class C>
const C& as(const db::cell& c)
{
    return boost::get<C>(static_cast<const db::cell::base&>(c));
}

void expect_value(unsigned int v, const db::cell& c) { EXPECT_EQ(v, num(c)); }
void expect_value(int v, const db::cell& c) { EXPECT_EQ(v, std::int32_t(num(c))); }
void expect_value(bool v, const db::cell& c) { EXPECT_EQ(v, num(c) != 0); }
void expect_value(const wchar_t* v, const db::cell& c) { EXPECT_EQ(std::wstring(v), as<std::wstring>(c)); }
void expect_value(const char* v, const db::cell& c) { EXPECT_EQ(std::string(v), as<std::string>(c)); }
void expect_value(const std::vector<unsigned char>& v, const db::cell& c) { EXPECT_EQ(v, as<db::bytes>(c)); }

// Reads a written column back sequentially, by random seeks (backwards included) and past its
// end, with cache sizes from one byte to more than the data.
template <class T, template <class, class> class R>
void check_column(db::column_spec spec, const std::vector<db::cell>& values)
{
    spec.first_row = 1;
    for (std::uint32_t per_segment : {1u, 3u, 64u}) {
        spec.rows_per_segment = per_segment;
        const column col = make_column(spec, values);
        for (std::uint32_t cache : {1u, 16u, 65536u}) {
            SCOPED_TRACE("segment rows " + std::to_string(per_segment) + ", cache " + std::to_string(cache));
            R<T, fld> reader(col.fld(), cache);
            EXPECT_FALSE(reader.positioned());
            EXPECT_FALSE(reader.seek(0));
            ASSERT_TRUE(reader.seek(1));
            for (std::size_t i = 0; i < values.size(); ++i) {
                EXPECT_EQ(reader.row(), i + 1);
                expect_value(reader.value(), values[i]);
                EXPECT_EQ(reader.advance(1), i + 1 < values.size());
            }
            ASSERT_TRUE(reader.seek(1));
            for (std::size_t i = 0; i + 3 < values.size(); i += 3) {
                ASSERT_TRUE(reader.advance(3));
                expect_value(reader.value(), values[i + 3]);
            }
            std::mt19937 random(7);
            R<T, fld> copy(reader);
            for (int i = 0; i < 100; ++i) {
                const std::uint32_t row = 1 + random() % values.size();
                ASSERT_TRUE(copy.seek(row));
                EXPECT_EQ(copy.row(), row);
                expect_value(*copy.value_ptr(), values[row - 1]);
            }
            EXPECT_FALSE(reader.seek(std::uint32_t(values.size() + 1)));
            EXPECT_FALSE(reader.seek(UINT_MAX));
            EXPECT_FALSE(reader.advance(1));
        }
    }
}

std::vector<db::cell> wide_texts()
{
    std::wstring many_planes;
    for (wchar_t k = 1; k <= 80; ++k)
        many_planes.push_back(wchar_t(k * 0x100 + 0x41));
    return {L"", L"abc", L"Москва", L"Aб1Ж z", many_planes, L"Москва", L"Москва", L"", L"\xFFFF\x0100"};
}

std::vector<db::cell> unsigned_values()
{
    return {0u, 127u, 128u, 16383u, 16384u, 2097152u, 0xFFFFFFFFu, 5u, 5u, 5u, 0u, 268435455u, 268435456u, 7u};
}

} // namespace

TEST(KeyedEntryTable, RejectsSizesThatAreNotWholeEntries)
{
    for (std::size_t size : {0u, 7u, 12u, 17u}) {
        try {
            keyed_entry_table table(counted_view(db::bytes(size, 0)), 8);
            ADD_FAILURE() << size;
        } catch (const tstd::umsgexception& e) {
            EXPECT_EQ(e.message(), L"invalid directory size");
        }
    }
}

TEST(EntryLocator, FindsTheGreatestKeyNotAboveInAnyOrderOfSearches)
{
    std::vector<std::uint32_t> long_keys;
    for (std::uint32_t k = 0; k < 3000; k += 1 + k % 7)
        long_keys.insert(long_keys.end(), 1 + k % 3, k + 10);
    const std::vector<std::vector<std::uint32_t>> tables = {
        {5}, {0, 10}, {1, 1, 1, 5, 9, 9, 20, 100}, {3, 3, 3, 3}, {0, 0, 7, 7, 7, 1000000, 4000000000u}, long_keys};
    for (std::uint32_t entry_size : {8u, 4u})
        for (const auto& keys : tables) {
            const keyed_entry_table table(counted_view(keys_table(keys, entry_size)), entry_size);
            entry_locator locator(table);
            std::vector<std::uint32_t> probes;
            for (std::uint32_t k = 0; k <= std::min(keys.back(), 5000u) + 2; ++k)
                probes.push_back(k);
            probes.push_back(keys.back() - 1);
            probes.push_back(UINT_MAX);
            std::mt19937 random(3);
            std::vector<std::uint32_t> shuffled = probes;
            std::shuffle(shuffled.begin(), shuffled.end(), random);
            probes.insert(probes.end(), shuffled.begin(), shuffled.end());
            for (std::uint32_t key : probes) {
                const std::size_t entry = locator.locate(key) / entry_size;
                const std::size_t sentinel = keys.size() - 1;
                if (key >= keys.back() || keys.front() == keys.back())
                    EXPECT_EQ(entry, sentinel) << key;
                else if (key < keys.front())
                    EXPECT_EQ(entry, 0u) << key;
                else {
                    const auto greatest = *(std::upper_bound(keys.begin(), keys.end(), key) - 1);
                    ASSERT_LT(entry, sentinel) << key;
                    EXPECT_EQ(keys[entry], greatest) << key;
                }
            }
        }
}

TEST(EntryLocator, TwoEntryTableAnswersInsideTheFirstRangeWithoutReading)
{
    auto reads = std::make_shared<int>(0);
    const keyed_entry_table table(counted_view(keys_table({10, 20}, 8), reads), 8);
    const int after_open = *reads;
    entry_locator locator(table);
    EXPECT_EQ(locator.locate(15), 0u);
    EXPECT_EQ(locator.locate(10), 0u);
    EXPECT_EQ(*reads, after_open);
    EXPECT_EQ(locator.locate(20), 8u);
}

TEST(CacheBuffer, RefillKeepsTheOverlapAndReadsOnlyTheRest)
{
    db::bytes bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> asked;
    const auto held = std::make_shared<db::bytes>(bytes);
    const byte_view view(
        [&asked, held](std::uint32_t offset, void* out, std::uint32_t count) {
            asked.emplace_back(offset, count);
            std::memcpy(out, held->data() + offset, count);
            return count;
        },
        100);
    cache_buffer<unsigned int> cache;
    unsigned char out[10];
    const auto rule = [](std::uint32_t a, std::uint32_t b) { return std::make_pair(a, b + 10); };
    cache.read(view, 10, out, 10, rule);
    EXPECT_EQ(out[0], 10);
    cache.read(view, 25, out, 10, rule);
    EXPECT_EQ(out[0], 25);
    EXPECT_EQ(out[9], 34);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], std::make_pair(30u, 15u));
    cache.read(view, 40, out, 3, rule);
    EXPECT_EQ(out[0], 40);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_THROW(cache.read(view, 95, out, 10, rule), std::runtime_error);
}

TEST(SegmentIndex, DataWindowsSpanWholeSegments)
{
    const column col = make_column({"n", db::value_type::uint32, db::storage_kind::separate, false, 0u, 2},
                                   {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u});
    const fld file = col.fld();
    segment_index tight(file.dir, file.data.size(), 1);
    EXPECT_EQ(tight.span(), 1u);
    EXPECT_EQ(tight.find_segment(4), 4u);
    EXPECT_EQ(tight.data_window(4, 5), std::make_pair(4u, 6u));
    EXPECT_EQ(tight.data_window(4, 7), std::make_pair(4u, 8u));
    segment_index wide(file.dir, file.data.size(), 1000);
    EXPECT_EQ(wide.span(), 1u);
    wide.find_segment(2);
    EXPECT_EQ(wide.data_window(2, 3), std::make_pair(2u, 10u));
    EXPECT_EQ(wide.find_segment(10), 10u);
}

TEST(ColumnReaders, SeparateColumnsOfEveryTypeReadBack)
{
    using db::storage_kind;
    using db::value_type;
    check_column<unsigned int, srv_field_separate_val_file>({"u", value_type::uint32}, unsigned_values());
    check_column<int, srv_field_separate_val_file>({"i", value_type::int32},
                                                    {0, -1, INT_MIN, INT_MAX, 12345, -7, 1});
    check_column<bool, srv_field_separate_val_file>({"b", value_type::boolean}, {true, false, false, true, true});
    check_column<const wchar_t*, srv_field_separate_val_file>({"w", value_type::wide_text}, wide_texts());
    check_column<const char*, srv_field_separate_val_file>({"c", value_type::narrow_text},
                                                           {"", "abc", "\xff\x01", "abc", std::string(300, 'x')});
    check_column<std::vector<unsigned char>, srv_field_separate_val_file>(
        {"v", value_type::byte_string}, {db::bytes{1, 2, 3}, db::bytes{}, db::bytes(300, 0xA5), db::bytes{0}});
}

TEST(ColumnReaders, GroupedColumnsOfEveryTypeReadBack)
{
    using db::storage_kind;
    using db::value_type;
    const auto grouped = storage_kind::grouped;
    check_column<unsigned int, srv_field_grouped_val_file>({"u", value_type::uint32, grouped}, unsigned_values());
    check_column<int, srv_field_grouped_val_file>({"i", value_type::int32, grouped}, {-1, -1, -1, 4, INT_MIN, 4});
    check_column<bool, srv_field_grouped_val_file>({"b", value_type::boolean, grouped},
                                                   {true, true, false, false, false, true});
    check_column<const wchar_t*, srv_field_grouped_val_file>({"w", value_type::wide_text, grouped}, wide_texts());
    check_column<const char*, srv_field_grouped_val_file>({"c", value_type::narrow_text, grouped},
                                                          {"a", "a", "", "", "b", "a"});
}

TEST(ColumnReaders, AdvanceZeroAndSingleSegmentBounds)
{
    const column col = make_column({"n", db::value_type::uint32, db::storage_kind::separate, false, 0u, 100, 1},
                                   {5u, 6u, 7u});
    srv_field_separate_val_file<unsigned int, fld> reader(col.fld(), 8192);
    EXPECT_TRUE(reader.seek(3));
    EXPECT_EQ(reader.value(), 7u);
    EXPECT_TRUE(reader.advance(0));
    EXPECT_EQ(reader.row(), 3u);
    EXPECT_FALSE(reader.seek(4));
    EXPECT_TRUE(reader.seek(2));
    EXPECT_EQ(reader.value(), 6u);
}

TEST(ColumnReaders, GroupedSeekBackInsideARunReadsNothing)
{
    const column col = make_column({"g", db::value_type::wide_text, db::storage_kind::grouped, false, 0u, 2, 1},
                                   {L"x", L"y", L"y", L"y", L"y", L"z"});
    srv_field_grouped_val_file<const wchar_t*, fld> reader(col.fld(), 1);
    ASSERT_TRUE(reader.seek(5));
    EXPECT_EQ(std::wstring(reader.value()), L"y");
    EXPECT_EQ(reader.run_length(), 1u);
    const int reads = *col.reads;
    ASSERT_TRUE(reader.seek(2));
    EXPECT_EQ(std::wstring(reader.value()), L"y");
    EXPECT_EQ(reader.run_length(), 4u);
    EXPECT_EQ(*col.reads, reads);
}

TEST(ColumnReaders, EmptyByteStringSegmentAtTheEndOfTheDataIsReachable)
{
    const column col = make_column({"v", db::value_type::byte_string, db::storage_kind::separate, false, 0u, 1, 1},
                                   {db::bytes{1, 2}, db::bytes{}, db::bytes{3}, db::bytes{}});
    srv_field_separate_val_file<std::vector<unsigned char>, fld> reader(col.fld(), 8192);
    ASSERT_TRUE(reader.seek(4));
    EXPECT_TRUE(reader.value().empty());
    ASSERT_TRUE(reader.seek(2));
    EXPECT_TRUE(reader.value().empty());
    ASSERT_TRUE(reader.advance(1));
    EXPECT_EQ(reader.value(), (std::vector<unsigned char>{3}));
    EXPECT_FALSE(reader.seek(5));
}

namespace {

// A one-row column whose "data" is `raw` (scrambled when `scramble`). With `lead`, a first row
// holding a zero byte (0, or the empty text) comes before it in the same segment, so that `raw`
// is decoded from bytes already in the cache rather than on a refill.
column raw_column(db::bytes raw, bool scramble, bool lead = false)
{
    if (lead)
        raw.insert(raw.begin(), 0);
    if (scramble)
        for (unsigned char& b : raw)
            b ^= db::text_scramble_key;
    column col;
    col.blocks.dir = keys_table({1, 0, lead ? 3u : 2u, 0}, 4);
    col.blocks.dir[12] = static_cast<unsigned char>(raw.size());
    col.blocks.data = raw;
    return col;
}

template <class T>
std::string decode_error(const db::bytes& raw, bool scramble, bool lead = false)
{
    const column col = raw_column(raw, scramble, lead);
    srv_field_separate_val_file<T, fld> reader(col.fld(), 8192);
    if (!reader.seek(1))
        return "not positioned";
    try {
        if (lead) {
            reader.value();
            if (!reader.advance(1))
                return "not positioned";
        }
        reader.value();
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

} // namespace

TEST(ColumnReaders, WideTextForms)
{
    const std::string bad = "invalid wide string format";
    struct Case
    {
        db::bytes raw;
        std::wstring text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{0}, L"", ""},
        {{4, 3, 'a', 'b', 'c'}, L"abc", ""},
        {{3, 3, 'a', 'b', 'c'}, L"", bad},
        {{6, 2, 'a', 'b', 1, 0x04, 0}, L"\x0461\x0462", ""},
        {{8, 2, 'a', 'b', 2, 0x00, 0x04, 2, 3}, L"a\x0462", ""},
        {{6, 2, 'a', 'b', 1, 0x04, 3}, L"", bad},
        {{4, 2, 'a', 'b', 0}, L"", bad},
        {{1, 0}, L"", bad},
        {{3, 5, 'a', 'b'}, L"", bad},
        {{7, 2, 'a', 'b', 1, 0x04, 0}, L"", "Read beyond end of file (probably truncated)."},
        {{7, 2, 'a', 'b', 1, 0x04, 0, 9}, L"", bad},
        {{0x90}, L"", "Read beyond end of file (probably truncated)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.raw));
        EXPECT_EQ(decode_error<const wchar_t*>(c.raw, true), c.error);
        EXPECT_EQ(decode_error<const wchar_t*>(c.raw, true, true), c.error);
        if (c.error.empty()) {
            const column col = raw_column(c.raw, true);
            srv_field_separate_val_file<const wchar_t*, fld> reader(col.fld(), 8192);
            ASSERT_TRUE(reader.seek(1));
            EXPECT_EQ(std::wstring(reader.value()), c.text);
        }
    }
}

TEST(ColumnReaders, PrefixLengthIntegerForms)
{
    struct Case
    {
        db::bytes raw;
        std::uint32_t value;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{0x7F}, 127, ""},
        {{0x80, 0x80}, 128, ""},
        {{0xC0, 0x00, 0x01}, 1, ""},
        {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, 4294967295u, ""},
        {{0xF1, 0, 0, 0, 0}, 0, "integer overflow"},
        {{0xF8, 0, 0, 0, 0, 0}, 0, "integer overflow"},
        {{0xFC, 0, 0}, 0, "invalid compressed integral format"},
        {{0xC0, 0x00}, 0, "Read beyond end of file (probably truncated)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.raw));
        EXPECT_EQ(decode_error<unsigned int>(c.raw, false), c.error);
        EXPECT_EQ(decode_error<unsigned int>(c.raw, false, true), c.error);
        if (c.error.empty()) {
            const column col = raw_column(c.raw, false, true);
            srv_field_separate_val_file<unsigned int, fld> reader(col.fld(), 8192);
            ASSERT_TRUE(reader.seek(2));
            EXPECT_EQ(reader.value(), c.value);
            ASSERT_TRUE(reader.seek(1));
            EXPECT_EQ(reader.value(), 0u);
            ASSERT_TRUE(reader.advance(1));
            EXPECT_EQ(reader.value(), c.value);
        }
    }
}

TEST(ColumnReaders, TextLengthsBeyondTheDataFail)
{
    const std::string beyond = "Read beyond end of file (probably truncated).";
    for (bool lead : {false, true}) {
        EXPECT_EQ(decode_error<const char*>({5, 'a', 'b'}, true, lead), beyond);
        EXPECT_EQ(decode_error<const char*>({0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, true, lead), beyond);
        EXPECT_EQ(decode_error<const wchar_t*>({0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, true, lead), beyond);
        EXPECT_EQ(decode_error<const char*>({2, 'a', 'b'}, true, lead), "");
    }
}

TEST(IndexedColumns, LocateValueAndSeekValue)
{
    const std::vector<db::cell> values = {2u, 2u, 3u, 5u, 5u, 5u, 5u, 9u, 12u, 12u, 13u, 40u};
    for (std::uint32_t per_segment : {1u, 2u, 5u}) {
        db::column_spec spec{"k", db::value_type::uint32, db::storage_kind::separate, true, 0u, per_segment, 1};
        const column separate = make_column(spec, values);
        srv_field_separate_val_file<unsigned int, ifld> reader(separate.ifld(), 8192);
        EXPECT_EQ(reader.locate_value(0), 2u);
        EXPECT_EQ(reader.row(), 1u);
        EXPECT_GE(reader.locate_value(41), 41u);
        EXPECT_GE(reader.locate_value(UINT_MAX), 41u);
        for (std::uint32_t v = 2; v <= 41; ++v) {
            // The first row of v: locate v - 1 (v itself for the first value), then step.
            const std::uint32_t first = reader.locate_value(v == 2 ? v : v - 1);
            ASSERT_LT(first, 41u);
            bool found = true;
            while (found && reader.value() < v)
                found = reader.advance(1);
            const auto it = std::find_if(values.begin(), values.end(), [v](const db::cell& c) { return num(c) >= v; });
            EXPECT_EQ(found, it != values.end()) << v;
            if (found) {
                EXPECT_EQ(reader.row(), std::uint32_t(it - values.begin()) + 1) << v;
            }
        }

        spec.storage = db::storage_kind::grouped;
        const column grouped = make_column(spec, values);
        srv_field_grouped_val_file<unsigned int, ifld> runs(grouped.ifld(), 1);
        for (int pass = 0; pass < 2; ++pass)
            for (std::uint32_t v = 0; v <= 42; ++v) {
                const std::uint32_t probe = pass == 0 ? v : 42 - v;
                const auto it =
                    std::find_if(values.begin(), values.end(), [probe](const db::cell& c) { return num(c) >= probe; });
                EXPECT_EQ(runs.seek_value(probe), it != values.end()) << probe;
                if (it != values.end()) {
                    EXPECT_EQ(runs.row(), std::uint32_t(it - values.begin()) + 1) << probe;
                    EXPECT_EQ(runs.value(), num(*it));
                }
            }
    }
}

TEST(CorruptColumns, SegmentOffsetsBeyondTheDataAreUnreachable)
{
    column col = make_column({"n", db::value_type::uint32, db::storage_kind::separate, false, 0u, 2, 1},
                             {1u, 2u, 3u, 4u, 5u, 6u});
    db::put_u32le(col.blocks.dir, 8 + 4, 1000);
    srv_field_separate_val_file<unsigned int, fld> reader(col.fld(), 8192);
    EXPECT_TRUE(reader.seek(1));
    EXPECT_FALSE(reader.seek(3));
    EXPECT_TRUE(reader.seek(5));
    EXPECT_EQ(reader.value(), 5u);
}

TEST(CorruptColumns, TruncatedDataThrowsOnlyWhereValuesAreMissing)
{
    column col = make_column({"w", db::value_type::wide_text, db::storage_kind::separate, false, 0u, 2, 1},
                             {L"one", L"two", L"three", L"four"});
    col.blocks.data.resize(col.blocks.data.size() - 3);
    srv_field_separate_val_file<const wchar_t*, fld> reader(col.fld(), 8192);
    ASSERT_TRUE(reader.seek(1));
    EXPECT_EQ(std::wstring(reader.value()), L"one");
    ASSERT_TRUE(reader.seek(4));
    EXPECT_THROW(reader.value(), std::runtime_error);
}

TEST(CorruptColumns, FlippedBitsAndTruncationEndInAnErrorOrValues)
{
    db::column_spec spec{"w", db::value_type::wide_text, db::storage_kind::grouped, false, 0u, 2, 1};
    const db::column_blocks clean = db::write_column(spec, wide_texts());
    const auto walk = [](const db::column_blocks& blocks) {
        try {
            const column col{blocks};
            srv_field_grouped_val_file<const wchar_t*, fld> reader(col.fld(), 1);
            for (std::uint32_t row = 0; row < 12; ++row)
                if (reader.seek(row))
                    reader.value();
            if (reader.seek(1))
                while (reader.advance(1))
                    reader.value();
        } catch (const std::exception&) {
        }
    };
    for (std::size_t bit = 0; bit < clean.dir.size() * 8; ++bit) {
        db::column_blocks damaged = clean;
        damaged.dir = db::bit_flipped(clean.dir, bit);
        walk(damaged);
    }
    for (std::size_t bit = 0; bit < clean.data.size() * 8; ++bit) {
        db::column_blocks damaged = clean;
        damaged.data = db::bit_flipped(clean.data, bit);
        walk(damaged);
    }
    for (std::size_t length = 0; length < clean.data.size(); ++length) {
        db::column_blocks damaged = clean;
        damaged.data = db::truncated(clean.data, length);
        walk(damaged);
    }
}

TEST(FieldOpeners, OpenBuilderColumnsFromAFileAndNameMissingParts)
{
    db::table table;
    table.column({"id", db::value_type::uint32, db::storage_kind::separate, true, 0u, 2, 1})
        .column({"name", db::value_type::wide_text, db::storage_kind::grouped, false, L"-", 2, 1})
        .row({1u, L"Ленина"})
        .row({2u, L"Ленина"})
        .row({4u})
        .row({9u, L"Мира"});
    db::directory dir = table.build();
    db::directory broken;
    broken.add("dir", db::bytes(16, 0)).add("data", db::bytes{1});
    dir.add("broken", broken);
    const db::bytes bytes = dir.build();
    std::vector<unsigned char> storage(bytes);
    std::FILE* stream = fmemopen(storage.data(), storage.size(), "rb");
    ASSERT_NE(stream, nullptr);
    const unicore::data_file file(stream);
    const named_block_list blocks(unicore::data_view(file, 0, std::uint32_t(bytes.size())));

    const named_block_list id_blocks(blocks.get("id").view);
    const srv_ifld_data_file_gen id_gen(id_blocks);
    srv_field_separate_val_file<unsigned int, ifld> ids(id_gen.get_data_file(), 8192);
    ASSERT_TRUE(ids.seek(3));
    EXPECT_EQ(ids.value(), 4u);

    const named_block_list name_blocks(blocks.get("name").view);
    const srv_fld_data_file_gen name_gen(name_blocks);
    srv_field_grouped_val_file<const wchar_t*, fld> names(name_gen.get_data_file(), 8192);
    ASSERT_TRUE(names.seek(2));
    EXPECT_EQ(std::wstring(names.value()), L"Ленина");
    ASSERT_TRUE(names.seek(3));
    EXPECT_EQ(std::wstring(names.value()), L"-");

    const named_block_list broken_blocks(blocks.get("broken").view);
    try {
        srv_ifld_data_file_gen gen(broken_blocks);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unavailable part requested: idir");
    }
    try {
        srv_idx_data_file_gen gen(broken_blocks);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unavailable part requested: xdir");
    }
}

TEST(FieldOpeners, ScrambleKeyMatchesTheBuilders)
{
    EXPECT_EQ(text_scramble_key, db::text_scramble_key);
}

TEST(ColumnReaders, CopiesKeepTheirOwnTextAfterTheOriginalIsGone)
{
    const column col = make_column({"w", db::value_type::wide_text, db::storage_kind::separate, false, 0u, 2, 1},
                                   {L"first", L"second"});
    std::unique_ptr<srv_field_separate_val_file<const wchar_t*, fld>> original(
        new srv_field_separate_val_file<const wchar_t*, fld>(col.fld(), 8192));
    ASSERT_TRUE(original->seek(2));
    original->value();
    const srv_field_separate_val_file<const wchar_t*, fld> copy(*original);
    original.reset();
    auto reader = copy;
    EXPECT_EQ(std::wstring(reader.value()), L"second");
    ASSERT_TRUE(reader.seek(1));
    EXPECT_EQ(std::wstring(reader.value()), L"first");
}

TEST(CorruptColumns, ASegmentClaimingBillionsOfRowsEndsQuickly)
{
    column bytes_col = raw_column({1, 2, 3}, true);
    db::put_u32le(bytes_col.blocks.dir, 8, 0xFFFFFFF0u);
    srv_field_separate_val_file<std::vector<unsigned char>, fld> blobs(bytes_col.fld(), 8192);
    ASSERT_TRUE(blobs.seek(0xFFFFFF00u));
    EXPECT_EQ(blobs.value(), (std::vector<unsigned char>{1, 2, 3}));

    column numbers = raw_column({1, 2, 3}, false);
    db::put_u32le(numbers.blocks.dir, 8, 0xFFFFFFF0u);
    srv_field_separate_val_file<unsigned int, fld> values(numbers.fld(), 8192);
    EXPECT_THROW(values.seek(0xFFFFFF00u), std::runtime_error);
    srv_field_grouped_val_file<unsigned int, fld> runs(numbers.fld(), 8192);
    EXPECT_THROW(runs.seek(0xFFFFFF00u), std::runtime_error);
}

TEST(CorruptColumns, DamagedIndexedColumnsEndInAnErrorOrValues)
{
    db::column_spec spec{"k", db::value_type::uint32, db::storage_kind::grouped, true, 0u, 2, 1};
    const db::column_blocks clean = db::write_column(spec, {1u, 1u, 2u, 4u, 4u, 4u, 9u, 300u, 300u, 70000u});
    const auto walk = [](const db::column_blocks& blocks) {
        try {
            const column col{blocks};
            srv_field_grouped_val_file<unsigned int, ifld> runs(col.ifld(), 1);
            srv_field_separate_val_file<unsigned int, ifld> values(col.ifld(), 1);
            for (std::uint32_t v : {0u, 1u, 3u, 4u, 299u, 70000u, 70001u}) {
                if (runs.seek_value(v))
                    runs.value();
                values.locate_value(v);
            }
        } catch (const std::exception&) {
        }
    };
    for (db::bytes db::column_blocks::*part : {&db::column_blocks::dir, &db::column_blocks::idir,
                                               &db::column_blocks::data}) {
        const db::bytes& original = clean.*part;
        for (std::size_t bit = 0; bit < original.size() * 8; ++bit) {
            db::column_blocks damaged = clean;
            damaged.*part = db::bit_flipped(original, bit);
            walk(damaged);
        }
        for (std::size_t length = 0; length < original.size(); ++length) {
            db::column_blocks damaged = clean;
            damaged.*part = db::truncated(original, length);
            walk(damaged);
        }
    }
}
