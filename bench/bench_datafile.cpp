// Reading one table of a city data file against the same rows in SQLite: random point reads by
// row, index look-ups by key, a scan of one column and a scan of three columns. Ours reads the
// file through its mapping with the column readers' caches; SQLite reads its own file opened
// read-only as a user tuning a read-only database would (the file memory-mapped, a page cache as
// large as the file). Before anything is timed both sides must read the same values. Goal: ours
// at least twice as fast on every shape. QZ_BENCH_DATAFILE_ROWS sets the row count (default
// 1,000,000). Look-ups by key go, as SQLite's go through its index b-tree, through an index block
// (key to row) over the indexed column; the first row of a key found in the sorted column itself
// is measured too.
#include "data/container/vort_data_file.h"
#include "data/query/qit_index_lookup.h"
#include "data/query/qit_table_scan.h"
#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/container/database.h"
#include "tools/datafile_builder/column_writer.h"
#include "tools/datafile_builder/index_writer.h"

#include "bench/bench_sqlite.h"
#include "bench/bench_timing.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace db = datafile_builder;
namespace fs = std::filesystem;
using namespace VortData;
using fld = srv_fld_data_file_gen::data_file;
using ifld = srv_ifld_data_file_gen::data_file;

// Read-cache sizes of the column readers: random access uses the smallest the tables pass,
// scans the largest.
constexpr std::uint32_t kPointCache = 8192;
constexpr std::uint32_t kScanCache = 65536;
constexpr std::uint32_t kRowsPerSegment = 32;
constexpr std::uint32_t kGroupsPerIndexSegment = 32;
constexpr int kLookupsPerIteration = 1000;

std::uint32_t row_count()
{
    const char* text = std::getenv("QZ_BENCH_DATAFILE_ROWS");
    const long n = text ? std::strtol(text, nullptr, 10) : 0;
    return n > 0 ? std::uint32_t(n) : 1000000u;
}

// The rows, as functions of the row number (rows run from 1, as SQLite's rowids).
std::uint32_t id_of(std::uint32_t row) { return std::uint32_t(row * 2654435761u) % 5000000u; }
std::uint32_t kind_of(std::uint32_t row) { return row / 37 % 16; }
std::string name_of(std::uint32_t row) { return "Street " + std::to_string(id_of(row) % 100000); }
std::wstring wide_name_of(std::uint32_t row)
{
    const std::string digits = std::to_string(row % 50000); // std::to_wstring goes through swprintf: slow
    return L"Улица " + std::wstring(digits.begin(), digits.end());
}
std::string wide_name_utf8_of(std::uint32_t row) { return u8"Улица " + std::to_string(row % 50000); }
std::uint32_t key_of(std::uint32_t row) { return row * 3; }

template <class F>
std::vector<db::cell> column_values(std::uint32_t rows, F value)
{
    std::vector<db::cell> out;
    out.reserve(rows);
    for (std::uint32_t r = 1; r <= rows; ++r)
        out.emplace_back(value(r));
    return out;
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void build_data_file(const std::string& path, std::uint32_t rows)
{
    const auto spec = [](const char* name, db::value_type type, db::storage_kind storage, bool indexed) {
        return db::column_spec{name, type, storage, indexed, 0u, kRowsPerSegment, 1};
    };
    db::directory table;
    const auto add = [&](const db::column_spec& s, const std::vector<db::cell>& values) {
        table.add(s.name, db::write_column(s, values).to_directory());
    };
    add(spec("id", db::value_type::uint32, db::storage_kind::separate, false),
        column_values(rows, [](std::uint32_t r) { return db::cell(id_of(r)); }));
    add(spec("kind", db::value_type::uint32, db::storage_kind::grouped, false),
        column_values(rows, [](std::uint32_t r) { return db::cell(kind_of(r)); }));
    add(spec("name", db::value_type::narrow_text, db::storage_kind::separate, false),
        column_values(rows, [](std::uint32_t r) { return db::cell(name_of(r)); }));
    add(spec("wname", db::value_type::wide_text, db::storage_kind::separate, false),
        column_values(rows, [](std::uint32_t r) { return db::cell(wide_name_of(r)); }));
    add(spec("key", db::value_type::uint32, db::storage_kind::grouped, true),
        column_values(rows, [](std::uint32_t r) { return db::cell(key_of(r)); }));
    db::index_spec index;
    index.groups_per_segment = kGroupsPerIndexSegment;
    index.groups.reserve(rows);
    for (std::uint32_t r = 1; r <= rows; ++r)
        index.groups.emplace_back(key_of(r), std::vector<std::uint32_t>{r});
    db::data_file file;
    file.main
        .add("data", db::directory().add("street", table).add("street_key", db::write_index(index).to_directory()))
        .add("map", db::bytes{1});
    db::write_file(path, file.build());
}

using bench_sqlite::check;

void build_sqlite_file(const std::string& path, std::uint32_t rows)
{
    sqlite3* handle = nullptr;
    check(sqlite3_open(path.c_str(), &handle), SQLITE_OK, handle, "open");
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(handle, sqlite3_close);
    check(sqlite3_exec(handle,
                       "CREATE TABLE street(id INTEGER, kind INTEGER, name TEXT, wname TEXT, key INTEGER);"
                       "BEGIN;",
                       nullptr, nullptr, nullptr),
          SQLITE_OK, handle, "create");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(handle, "INSERT INTO street(rowid, id, kind, name, wname, key) VALUES(?,?,?,?,?,?)", -1,
                             &insert, nullptr),
          SQLITE_OK, handle, "prepare");
    for (std::uint32_t r = 1; r <= rows; ++r) {
        const std::string name = name_of(r), wide = wide_name_utf8_of(r);
        sqlite3_bind_int64(insert, 1, r);
        sqlite3_bind_int64(insert, 2, id_of(r));
        sqlite3_bind_int64(insert, 3, kind_of(r));
        sqlite3_bind_text(insert, 4, name.c_str(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, wide.c_str(), int(wide.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 6, key_of(r));
        check(sqlite3_step(insert), SQLITE_DONE, handle, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(handle, "COMMIT; CREATE INDEX street_key ON street(key);", nullptr, nullptr, nullptr),
          SQLITE_OK, handle, "index");
}

// Both files in a temporary directory that is removed at exit; built on first use.
class fixture
{
public:
    static fixture& get()
    {
        static fixture instance;
        return instance;
    }

    std::uint32_t rows() const { return rows_; }
    const named_block_list& column(const std::string& name) const { return *columns_.at(name); }
    // The index block of the indexed column: key to row.
    const srv_idx_data_file_gen& key_index() const { return *key_index_; }
    sqlite3* sqlite() const { return sqlite_; }
    // Rows in a fixed pseudo-random order.
    const std::vector<std::uint32_t>& random_rows() const { return random_rows_; }

    ~fixture()
    {
        columns_.clear();
        key_index_.reset();
        table_.reset();
        file_.reset();
        sqlite3_close(sqlite_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

private:
    fixture() : rows_(row_count())
    {
        std::string pattern = (fs::temp_directory_path() / "bench_datafile_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary directory");
        dir_ = pattern;
        const std::string ours = (dir_ / "city.dat").string(), theirs = (dir_ / "city.sqlite").string();

        auto start = std::chrono::steady_clock::now();
        build_data_file(ours, rows_);
        std::printf("data file: %u rows, %.1f MB, built in %.2f s\n", rows_, fs::file_size(ours) / 1e6,
                    seconds_since(start));
        start = std::chrono::steady_clock::now();
        build_sqlite_file(theirs, rows_);
        std::printf("SQLite file: %u rows, %.1f MB, built in %.2f s\n", rows_, fs::file_size(theirs) / 1e6,
                    seconds_since(start));

        file_.reset(new vort_data_file(fs::path(ours).wstring(), true, nullptr));
        table_.reset(new named_block_list(file_->database()->directory().get("street").view));
        for (const char* name : {"id", "kind", "name", "wname", "key"})
            columns_[name].reset(new named_block_list(table_->get(name).view));
        key_index_.reset(
            new srv_idx_data_file_gen(named_block_list(file_->database()->directory().get("street_key").view)));
        sqlite_ = bench_sqlite::open_read_only(theirs);

        std::mt19937 random(42);
        std::uniform_int_distribution<std::uint32_t> pick(1, rows_);
        for (int i = 0; i < 1 << 16; ++i)
            random_rows_.push_back(pick(random));
    }

    std::uint32_t rows_;
    fs::path dir_;
    std::unique_ptr<vort_data_file> file_;
    std::unique_ptr<named_block_list> table_;
    std::map<std::string, std::unique_ptr<named_block_list>> columns_;
    std::unique_ptr<srv_idx_data_file_gen> key_index_;
    sqlite3* sqlite_ = nullptr;
    std::vector<std::uint32_t> random_rows_;
};

fld plain(const std::string& name)
{
    return srv_fld_data_file_gen(fixture::get().column(name)).get_data_file();
}

ifld indexed(const std::string& name)
{
    return srv_ifld_data_file_gen(fixture::get().column(name)).get_data_file();
}

// One call of a shape's work; returns a checksum of the values it read.
using work = std::function<std::uint64_t()>;

std::uint64_t mix(std::uint64_t sum, std::uint64_t value)
{
    return sum * 1000003u + value;
}

// A narrow text's checksum: its bytes.
std::uint64_t text_sum(const char* text)
{
    std::uint64_t sum = 0;
    for (; *text != 0; ++text)
        sum = mix(sum, static_cast<unsigned char>(*text));
    return sum;
}

// A wide text's checksum on both sides: its characters, counted in UTF-8 on SQLite's side, and
// its last character (the street number's last digit).
std::uint64_t wide_sum(const wchar_t* text)
{
    const std::size_t length = std::wcslen(text);
    return mix(length, length ? std::uint64_t(text[length - 1]) : 0);
}

std::uint64_t utf8_sum(const unsigned char* text)
{
    std::size_t length = 0;
    unsigned char last = 0;
    for (; *text != 0; ++text)
        if ((*text & 0xC0) != 0x80) {
            ++length;
            last = *text;
        }
    return mix(length, last);
}

std::runtime_error missing(std::uint32_t row)
{
    return std::runtime_error("row " + std::to_string(row) + " or its key not found");
}

// Rows in the fixed random order, kLookupsPerIteration per call, from the start of the order for
// a new batch; `read(row)` returns the row's checksum.
class random_batches
{
public:
    template <class Read>
    std::uint64_t run(Read read)
    {
        const std::vector<std::uint32_t>& order = fixture::get().random_rows();
        std::uint64_t sum = 0;
        for (int i = 0; i < kLookupsPerIteration; ++i)
            sum = mix(sum, read(order[next_++ % order.size()]));
        return sum;
    }

private:
    std::size_t next_ = 0;
};

struct statement
{
    explicit statement(const char* sql)
    {
        sqlite3* handle = fixture::get().sqlite();
        check(sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr), SQLITE_OK, handle, "prepare");
    }
    ~statement() { sqlite3_finalize(stmt); }
    statement(const statement&) = delete;
    statement& operator=(const statement&) = delete;
    sqlite3_stmt* stmt = nullptr;
};

// Random point reads by row: all five columns of one row.
work point_reads_ours()
{
    struct reader
    {
        qit_table_scan scan;
        qit_table_scan::data_field_base<unsigned int>* id =
            scan.add_field_scan(srv_field_separate_val_file<unsigned int, fld>(plain("id"), kPointCache));
        qit_table_scan::data_field_base<unsigned int>* kind =
            scan.add_field_scan(srv_field_grouped_val_file<unsigned int, fld>(plain("kind"), kPointCache));
        qit_table_scan::data_field_base<const char*>* name =
            scan.add_field_scan(srv_field_separate_val_file<const char*, fld>(plain("name"), kPointCache));
        qit_table_scan::data_field_base<const wchar_t*>* wname =
            scan.add_field_scan(srv_field_separate_val_file<const wchar_t*, fld>(plain("wname"), kPointCache));
        qit_table_scan::data_field_base<unsigned int>* key =
            scan.add_field_scan(srv_field_grouped_val_file<unsigned int, ifld>(indexed("key"), kPointCache));
        random_batches batches;
    };
    auto r = std::make_shared<reader>();
    return [r] {
        return r->batches.run([&](std::uint32_t row) {
            if (!r->scan.set_row(row) || r->key->value() != key_of(row))
                throw missing(row);
            return mix(mix(mix(r->id->value(), r->kind->value()), text_sum(r->name->value())),
                       wide_sum(r->wname->value()));
        });
    };
}

// Reads of random rows through one SQLite statement, its parameter bound to bind(row);
// read(statement, row) gives the row's checksum and whether it is the row wanted.
template <class Bind, class Read>
work sqlite_reads(const char* sql, Bind bind, Read read)
{
    auto select = std::make_shared<statement>(sql);
    auto batches = std::make_shared<random_batches>();
    return [select, batches, bind, read] {
        sqlite3_stmt* s = select->stmt;
        return batches->run([&](std::uint32_t row) {
            sqlite3_bind_int64(s, 1, bind(row));
            const std::pair<bool, std::uint64_t> value =
                sqlite3_step(s) == SQLITE_ROW ? read(s, row) : std::pair<bool, std::uint64_t>(false, 0);
            sqlite3_reset(s);
            if (!value.first)
                throw missing(row);
            return value.second;
        });
    };
}

work point_reads_sqlite()
{
    return sqlite_reads(
        "SELECT id, kind, name, wname, key FROM street WHERE rowid = ?", [](std::uint32_t row) { return row; },
        [](sqlite3_stmt* s, std::uint32_t row) {
            const std::uint64_t sum =
                mix(mix(mix(std::uint64_t(sqlite3_column_int64(s, 0)), std::uint64_t(sqlite3_column_int64(s, 1))),
                        text_sum(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)))),
                    utf8_sum(sqlite3_column_text(s, 3)));
            return std::make_pair(sqlite3_column_int64(s, 4) == key_of(row), sum);
        });
}

// Look-ups of random keys through `reader`: find(reader, key) finds a key, row(reader) gives the
// row it found.
template <class Reader, class Find, class Row>
work key_lookups(std::shared_ptr<Reader> reader, Find find, Row row)
{
    auto batches = std::make_shared<random_batches>();
    return [reader, batches, find, row] {
        return batches->run([&](std::uint32_t wanted) {
            if (!find(*reader, key_of(wanted)))
                throw missing(wanted);
            return std::uint64_t(row(*reader));
        });
    };
}

// Index look-ups: the row of a random key, through the index block of the indexed column.
work index_lookups_ours()
{
    return key_lookups(
        std::make_shared<qit_index_lookup>(fixture::get().key_index()),
        [](qit_index_lookup& lookup, std::uint32_t key) { return lookup.find(key); },
        [](qit_index_lookup& lookup) { return lookup.value(); });
}

// The same look-ups through the sorted, indexed column itself.
work column_lookups_ours()
{
    using column = srv_field_grouped_val_file<unsigned int, ifld>;
    return key_lookups(
        std::make_shared<column>(indexed("key"), kPointCache),
        [](column& key, std::uint32_t value) { return key.seek_value(value); }, [](column& key) { return key.row(); });
}

work index_lookups_sqlite()
{
    return sqlite_reads(
        "SELECT rowid FROM street WHERE key = ?", [](std::uint32_t row) { return key_of(row); },
        [](sqlite3_stmt* s, std::uint32_t) { return std::make_pair(true, std::uint64_t(sqlite3_column_int64(s, 0))); });
}

std::uint64_t whole_table(std::uint64_t sum, std::uint32_t seen)
{
    if (seen != fixture::get().rows())
        throw std::runtime_error("a scan saw " + std::to_string(seen) + " rows");
    return mix(sum, seen);
}

// Whole-table scans of 1 column (id) or 3 columns (id, kind, name).
work scan_ours(bool three)
{
    return [three] {
        qit_table_scan scan;
        auto* id = scan.add_field_scan(srv_field_separate_val_file<unsigned int, fld>(plain("id"), kScanCache));
        qit_table_scan::data_field_base<unsigned int>* kind = nullptr;
        qit_table_scan::data_field_base<const char*>* name = nullptr;
        if (three) {
            kind = scan.add_field_scan(srv_field_grouped_val_file<unsigned int, fld>(plain("kind"), kScanCache));
            name = scan.add_field_scan(srv_field_separate_val_file<const char*, fld>(plain("name"), kScanCache));
        }
        std::uint64_t sum = 0;
        std::uint32_t seen = 0;
        for (bool more = scan.set_row(1); more; more = scan.advance(1), ++seen) {
            sum += id->value();
            if (three)
                sum += kind->value() + static_cast<unsigned char>(name->value()[7]);
        }
        return whole_table(sum, seen);
    };
}

work scan_sqlite(bool three)
{
    auto select = std::make_shared<statement>(three ? "SELECT id, kind, name FROM street" : "SELECT id FROM street");
    return [select, three] {
        sqlite3_stmt* s = select->stmt;
        std::uint64_t sum = 0;
        std::uint32_t seen = 0;
        for (; sqlite3_step(s) == SQLITE_ROW; ++seen) {
            sum += std::uint64_t(sqlite3_column_int64(s, 0));
            if (three)
                sum += std::uint64_t(sqlite3_column_int64(s, 1)) + sqlite3_column_text(s, 2)[7];
        }
        sqlite3_reset(s);
        return whole_table(sum, seen);
    };
}

struct shape
{
    const char* name;
    std::function<work()> ours, sqlite;
};

const std::vector<shape>& shapes()
{
    static const std::vector<shape> all = {
        {"datafile point reads", point_reads_ours, point_reads_sqlite},
        {"datafile index look-ups", index_lookups_ours, index_lookups_sqlite},
        {"datafile look-ups on the sorted column", column_lookups_ours, index_lookups_sqlite},
        {"datafile scan of 1 column", [] { return scan_ours(false); }, [] { return scan_sqlite(false); }},
        {"datafile scan of 3 columns", [] { return scan_ours(true); }, [] { return scan_sqlite(true); }},
    };
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        fixture::get();
        // Both sides must read the same values before anything is timed.
        for (const shape& s : shapes())
            bench_goal::requireSame(s.ours()() == s.sqlite()(), std::string("the values of ") + s.name);
        for (const shape& s : shapes()) {
            bench_timing::add(std::string(s.name) + " ours", s.ours())->Unit(benchmark::kMillisecond);
            bench_timing::add(std::string(s.name) + " SQLite", s.sqlite())->Unit(benchmark::kMillisecond);
        }
        benchmark::RunSpecifiedBenchmarks();
        for (const shape& s : shapes())
            bench_timing::compare(s.name, "SQLite", bench_goal::pairedSecondsPerCall(s.ours(), s.sqlite()),
                                  bench_goal::Direction::AtLeast, 2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "refusing to run: %s\n", e.what());
        return 2;
    }
    benchmark::Shutdown();
    return 0;
}
