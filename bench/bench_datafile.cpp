// Reading one table of a city data file against the same rows in SQLite: random point reads by
// row, index look-ups by key, a scan of one column and a scan of three columns. Both sides read
// from a file on disk through caches of the same size; the figures end with rows per second for
// both and the ratio ours/SQLite. QZ_BENCH_DATAFILE_ROWS sets the row count (default 1,000,000).
// Look-ups by key go, as SQLite's go through its index b-tree, through an index block (key to
// row) over the indexed column; the first row of a key found in the sorted column itself is
// measured too, as a further line.
#include "data/container/vort_data_file.h"
#include "data/query/qit_index_lookup.h"
#include "data/query/qit_table_scan.h"
#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/container/database.h"
#include "tools/datafile_builder/column_writer.h"
#include "tools/datafile_builder/index_writer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;
namespace fs = std::filesystem;
using namespace VortData;
using fld = srv_fld_data_file_gen::data_file;
using ifld = srv_ifld_data_file_gen::data_file;

// Read-cache sizes of the column readers: random access uses the smallest the tables pass,
// scans the largest. SQLite gets a page cache of the same total per shape.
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

void check(int rc, int expected, sqlite3* handle, const char* what)
{
    if (rc != expected)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(handle));
}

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
        check(sqlite3_open_v2(theirs.c_str(), &sqlite_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK, sqlite_,
              "open");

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

// SQLite's page cache set to `bytes` for the coming statements.
void set_sqlite_cache(std::uint32_t bytes)
{
    const std::string pragma = "PRAGMA cache_size = -" + std::to_string((bytes + 1023) / 1024);
    sqlite3* handle = fixture::get().sqlite();
    check(sqlite3_exec(handle, pragma.c_str(), nullptr, nullptr, nullptr), SQLITE_OK, handle, "pragma");
}

struct statement
{
    explicit statement(const char* sql)
    {
        sqlite3* handle = fixture::get().sqlite();
        check(sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr), SQLITE_OK, handle, "prepare");
    }
    ~statement() { sqlite3_finalize(stmt); }
    sqlite3_stmt* stmt = nullptr;
};

void count_rows(benchmark::State& state, std::int64_t rows)
{
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

// Calls `read` on rows in a fixed random order, kLookupsPerIteration per iteration; `read` is
// false when it did not find its row.
template <class Read>
void over_random_rows(benchmark::State& state, Read read)
{
    const std::vector<std::uint32_t>& order = fixture::get().random_rows();
    std::size_t next = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < kLookupsPerIteration; ++i) {
            if (!read(order[next++ % order.size()])) {
                state.SkipWithError("row or key not found");
                return;
            }
        }
        rows += kLookupsPerIteration;
    }
    count_rows(state, rows);
}

// Random point reads by row: all five columns of one row.
void point_reads_ours(benchmark::State& state)
{
    qit_table_scan scan;
    auto* id = scan.add_field_scan(srv_field_separate_val_file<unsigned int, fld>(plain("id"), kPointCache));
    auto* kind = scan.add_field_scan(srv_field_grouped_val_file<unsigned int, fld>(plain("kind"), kPointCache));
    auto* name = scan.add_field_scan(srv_field_separate_val_file<const char*, fld>(plain("name"), kPointCache));
    auto* wname = scan.add_field_scan(srv_field_separate_val_file<const wchar_t*, fld>(plain("wname"), kPointCache));
    auto* key = scan.add_field_scan(srv_field_grouped_val_file<unsigned int, ifld>(indexed("key"), kPointCache));
    over_random_rows(state, [&](std::uint32_t row) {
        if (!scan.set_row(row) || key->value() != key_of(row))
            return false;
        benchmark::DoNotOptimize(id->value() + kind->value());
        benchmark::DoNotOptimize(name->value());
        benchmark::DoNotOptimize(wname->value());
        return true;
    });
}

void point_reads_sqlite(benchmark::State& state)
{
    set_sqlite_cache(5 * kPointCache);
    statement select("SELECT id, kind, name, wname, key FROM street WHERE rowid = ?");
    over_random_rows(state, [&](std::uint32_t row) {
        sqlite3_bind_int64(select.stmt, 1, row);
        const bool found =
            sqlite3_step(select.stmt) == SQLITE_ROW && sqlite3_column_int64(select.stmt, 4) == key_of(row);
        if (found) {
            benchmark::DoNotOptimize(sqlite3_column_int64(select.stmt, 0) + sqlite3_column_int64(select.stmt, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(select.stmt, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(select.stmt, 3));
        }
        sqlite3_reset(select.stmt);
        return found;
    });
}

// Index look-ups: the row of a random key, through the index block of the indexed column.
void index_lookups_ours(benchmark::State& state)
{
    qit_index_lookup lookup(fixture::get().key_index());
    over_random_rows(state, [&](std::uint32_t row) { return lookup.find(key_of(row)) && lookup.value() == row; });
}

// The same look-ups through the sorted, indexed column itself.
void column_lookups_ours(benchmark::State& state)
{
    srv_field_grouped_val_file<unsigned int, ifld> key(indexed("key"), kPointCache);
    over_random_rows(state, [&](std::uint32_t row) { return key.seek_value(key_of(row)) && key.row() == row; });
}

void index_lookups_sqlite(benchmark::State& state)
{
    set_sqlite_cache(kPointCache);
    statement select("SELECT rowid FROM street WHERE key = ?");
    over_random_rows(state, [&](std::uint32_t row) {
        sqlite3_bind_int64(select.stmt, 1, key_of(row));
        const bool found = sqlite3_step(select.stmt) == SQLITE_ROW && sqlite3_column_int64(select.stmt, 0) == row;
        sqlite3_reset(select.stmt);
        return found;
    });
}

// Calls `scan` once per iteration; `scan` walks the whole table and returns the rows it saw.
template <class Scan>
void over_full_scans(benchmark::State& state, Scan scan)
{
    std::int64_t rows = 0;
    for (auto _ : state) {
        const std::uint32_t seen = scan();
        if (seen != fixture::get().rows()) {
            state.SkipWithError("scan ended early");
            return;
        }
        rows += seen;
    }
    count_rows(state, rows);
}

// Whole-table scans of 1 column (id) or 3 columns (id, kind, name): the benchmark's argument.
void scan_ours(benchmark::State& state)
{
    const bool three = state.range(0) == 3;
    over_full_scans(state, [&] {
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
        benchmark::DoNotOptimize(sum);
        return seen;
    });
}

void scan_sqlite(benchmark::State& state)
{
    const bool three = state.range(0) == 3;
    set_sqlite_cache((three ? 3 : 1) * kScanCache);
    statement select(three ? "SELECT id, kind, name FROM street" : "SELECT id FROM street");
    over_full_scans(state, [&] {
        std::uint64_t sum = 0;
        std::uint32_t seen = 0;
        for (; sqlite3_step(select.stmt) == SQLITE_ROW; ++seen) {
            sum += sqlite3_column_int64(select.stmt, 0);
            if (three)
                sum += sqlite3_column_int64(select.stmt, 1) + sqlite3_column_text(select.stmt, 2)[7];
        }
        sqlite3_reset(select.stmt);
        benchmark::DoNotOptimize(sum);
        return seen;
    });
}

// Prints the console figures and keeps rows/s per benchmark for the closing table.
class ratio_reporter : public benchmark::ConsoleReporter
{
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("rows_per_s");
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && it != run.counters.end())
                rates_[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    it->second.value;
        }
    }

    void print_ratios() const
    {
        std::printf("\n%-16s %16s %16s %10s\n", "shape", "ours rows/s", "SQLite rows/s", "ours/SQLite");
        const char* shapes[][3] = {{"point reads", "point_reads_ours", "point_reads_sqlite"},
                                   {"index look-ups", "index_lookups_ours", "index_lookups_sqlite"},
                                   {"column look-ups", "column_lookups_ours", "index_lookups_sqlite"},
                                   {"scan 1 column", "scan_ours/1", "scan_sqlite/1"},
                                   {"scan 3 columns", "scan_ours/3", "scan_sqlite/3"}};
        for (const auto& shape : shapes) {
            const auto ours = rates_.find(shape[1]), theirs = rates_.find(shape[2]);
            if (ours == rates_.end() || theirs == rates_.end())
                continue;
            std::printf("%-16s %16.0f %16.0f %10.2f\n", shape[0], ours->second, theirs->second,
                        ours->second / theirs->second);
        }
    }

private:
    std::map<std::string, double> rates_;
};

BENCHMARK(point_reads_ours);
BENCHMARK(point_reads_sqlite);
BENCHMARK(index_lookups_ours);
BENCHMARK(column_lookups_ours);
BENCHMARK(index_lookups_sqlite);
BENCHMARK(scan_ours)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(scan_sqlite)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        fixture::get();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_datafile: %s\n", e.what());
        return 1;
    }
    // Colours only on a terminal, as the library's own reporter does by default.
    ratio_reporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Defaults
                                                   : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
