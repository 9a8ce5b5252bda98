#pragma once
// The large demo city opened as a table database, and an SQLite twin of some of its rows with
// the indexes a careful user would add, reopened read-only, memory-mapped, for the table
// benchmarks' side-by-side figures. Everything throws std::runtime_error on failure;
// single-threaded.
#include "bench/bench_sqlite.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "data/container/database.h"
#include "data/unicore/file_view.h"
#include "tools/demo_city/city_plan.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <codecvt>
#include <cstdio>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench_city {

using bench_sqlite::check;

// The built data file through a temporary file (deleted when closed), mapped as an open city is.
inline unicore::data_view view_of(const datafile_builder::bytes& data)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr || std::fwrite(data.data(), 1, data.size(), file) != data.size() || std::fflush(file) != 0)
        throw std::runtime_error("cannot make a temporary file");
    std::rewind(file);
    return unicore::data_view(unicore::data_file(file, unicore::read_path::mapped), 0, std::uint32_t(data.size()));
}

// An SQLite database in a file of its own (removed on destruction).
class sqlite_twin
{
public:
    sqlite_twin()
    {
        std::remove(path_.c_str());
        check(sqlite3_open(path_.c_str(), &sql_), SQLITE_OK, sql_, "open");
    }
    ~sqlite_twin()
    {
        sqlite3_close(sql_);
        std::remove(path_.c_str());
    }
    sqlite_twin(const sqlite_twin&) = delete;
    sqlite_twin& operator=(const sqlite_twin&) = delete;

    sqlite3* handle() const { return sql_; }

    // Closes the database once written and opens its file again read-only, as a user tuning a
    // read-only database would (bench_sqlite::open_read_only).
    void reopen_read_only()
    {
        check(sqlite3_close(sql_), SQLITE_OK, sql_, "close");
        sql_ = nullptr;
        sql_ = bench_sqlite::open_read_only(path_);
    }

    void exec(const std::string& statement)
    {
        check(sqlite3_exec(sql_, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK, sql_, statement.c_str());
    }

    sqlite3_stmt* prepare(const std::string& statement)
    {
        sqlite3_stmt* prepared = nullptr;
        check(sqlite3_prepare_v2(sql_, statement.c_str(), -1, &prepared, nullptr), SQLITE_OK, sql_, statement.c_str());
        return prepared;
    }

    // Inserts rows through `statement`, `fill(add)` calling add(a, b) for each two-number row.
    template <class Fill>
    void insert_pairs(const std::string& statement, Fill fill)
    {
        sqlite3_stmt* add = prepare(statement);
        fill([&](std::int64_t a, std::int64_t b) {
            sqlite3_bind_int64(add, 1, a);
            sqlite3_bind_int64(add, 2, b);
            check(sqlite3_step(add), SQLITE_DONE, sql_, statement.c_str());
            sqlite3_reset(add);
        });
        sqlite3_finalize(add);
    }

    // Copies the named columns of a demo table, with its row numbers as "row". Columns are
    // declared with their type, so that a join on row numbers can use the indexes.
    void copy(const demo_city::city_tables& tables, const char* name, const std::vector<std::string>& columns)
    {
        namespace db = datafile_builder;
        const db::table& table = *tables.find(name);
        std::vector<std::vector<db::cell>> values;
        std::string create = std::string("CREATE TABLE ") + name + "(row INTEGER PRIMARY KEY", insert = "?";
        for (const std::string& column : columns) {
            const char* type = "";
            for (std::size_t c = 0; c < table.columns().size(); ++c)
                if (table.columns()[c].name == column) {
                    values.push_back(table.values(c));
                    type = sql_type(table.columns()[c].type);
                }
            create += ", " + column + type;
            insert += ", ?";
        }
        exec(create + ")");
        sqlite3_stmt* add = prepare(std::string("INSERT INTO ") + name + " VALUES(" + insert + ")");
        std::wstring_convert<std::codecvt_utf8<wchar_t>> utf8;
        for (std::size_t row = 0; row < table.row_count(); ++row) {
            sqlite3_bind_int64(add, 1, std::int64_t(row + 1));
            for (std::size_t c = 0; c < values.size(); ++c) {
                const db::cell& cell = values[c][row];
                if (const std::wstring* text = boost::get<std::wstring>(&cell))
                    sqlite3_bind_text(add, int(c + 2), utf8.to_bytes(*text).c_str(), -1, SQLITE_TRANSIENT);
                else if (const std::uint32_t* number = boost::get<std::uint32_t>(&cell))
                    sqlite3_bind_int64(add, int(c + 2), *number);
                else if (const std::int32_t* signed_number = boost::get<std::int32_t>(&cell))
                    sqlite3_bind_int64(add, int(c + 2), *signed_number);
                else
                    sqlite3_bind_int64(add, int(c + 2), boost::get<bool>(&cell) && *boost::get<bool>(&cell));
            }
            check(sqlite3_step(add), SQLITE_DONE, sql_, name);
            sqlite3_reset(add);
        }
        sqlite3_finalize(add);
    }

private:
    static const char* sql_type(datafile_builder::value_type type)
    {
        switch (type) {
        case datafile_builder::value_type::wide_text:
        case datafile_builder::value_type::narrow_text:
            return " TEXT";
        case datafile_builder::value_type::byte_string:
            return " BLOB";
        default:
            return " INTEGER";
        }
    }

    std::string path_ = "/tmp/qz_bench_city_" + std::to_string(::getpid()) + "_" +
                        std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".sqlite";
    sqlite3* sql_ = nullptr;
};

// The large demo city's plan, its builder tables, the database reading them, and an empty
// SQLite twin for the benchmark to fill with the rows it compares and then reopen read-only.
struct demo
{
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::large);
    const demo_city::city_tables tables = demo_city::generate_tables(plan);
    std::unique_ptr<VortData::database> base;
    sqlite_twin twin;

    demo()
    {
        const auto start = std::chrono::steady_clock::now();
        const datafile_builder::bytes data = tables.build().build();
        base = std::make_unique<VortData::database>(view_of(data),
                                                    LangService::LangServiceOpFactory::GetRussianLangServiceOp());
        std::printf("large demo city: %.1f MB in %.1f s\n", data.size() / 1e6,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
};

} // namespace bench_city
