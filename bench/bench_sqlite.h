#pragma once
// SQLite as the benchmarks' peer: a database file opened read-only the way a user tuning a
// read-only database sets it up (the whole file memory-mapped, a page cache as large as the file).
// Everything throws std::runtime_error on failure.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench_sqlite {

inline void check(int rc, int expected, sqlite3* handle, const char* what)
{
    if (rc != expected)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(handle));
}

// The first column of the first row of `statement` as a number.
inline std::int64_t number(sqlite3* handle, const std::string& statement)
{
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(handle, statement.c_str(), -1, &prepared, nullptr), SQLITE_OK, handle, statement.c_str());
    const std::int64_t value = sqlite3_step(prepared) == SQLITE_ROW ? sqlite3_column_int64(prepared, 0) : -1;
    sqlite3_finalize(prepared);
    return value;
}

// Opens the database at `path` read-only with `PRAGMA mmap_size` covering the file and a page
// cache of the file's size; checks that the mapping took, and prints the set-up.
inline sqlite3* open_read_only(const std::string& path)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string why = handle ? sqlite3_errmsg(handle) : "out of memory";
        sqlite3_close(handle);
        throw std::runtime_error("open " + path + ": " + why);
    }
    const std::uintmax_t size = std::filesystem::file_size(path);
    const std::uintmax_t mapped = (size / (1 << 20) + 1) << 20; // whole MiB past the end
    const std::int64_t mapping = number(handle, "PRAGMA mmap_size = " + std::to_string(mapped));
    check(sqlite3_exec(handle, ("PRAGMA cache_size = -" + std::to_string(size / 1024 + 1)).c_str(), nullptr,
                       nullptr, nullptr),
          SQLITE_OK, handle, "cache_size");
    if (mapping < std::int64_t(size)) {
        sqlite3_close(handle);
        throw std::runtime_error("SQLite maps at most " + std::to_string(mapping) + " bytes of the " +
                                 std::to_string(size) + "-byte file");
    }
    std::printf("SQLite: %s read-only, %.1f MB file, mmap_size %.1f MB, page cache %.1f MB\n",
                std::filesystem::path(path).filename().c_str(), size / 1e6, mapping / 1e6,
                -number(handle, "PRAGMA cache_size") * 1024 / 1e6);
    return handle;
}

} // namespace bench_sqlite
