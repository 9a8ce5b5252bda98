#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/object_uid.h"
#include "data/tables/base/record_ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace VortData {

class database;
class named_block_list;
class srv_idx_impl;
class table_base;

// One entry of a uid search list: the getters of a table's primary-key index and of the table
// (table_getter instances); each answers null when the data file lacks it.
struct uid_search_entry
{
    srv_idx_impl* (*index)(database*);
    table_base* (*table)(database*);
};

// The second base of the tables whose rows are objects with a global uid: the optional columns
// "uid_gtk" and "uid_pk". Read-only after construction and shared by all threads; its queries
// belong to one thread each and must not outlive the database. Construction throws the column
// openers' errors for a malformed uid column; a missing one is no error.
class table_with_uid
{
public:
    // The uid of a row of the table that made the query. A row the scan cannot reach reads 0.
    class i_query_uid
    {
    public:
        virtual ~i_query_uid() = default;
        // The row's "uid_gtk" / "uid_pk"; 0 without that column.
        virtual std::uint32_t gtk(std::uint32_t row) = 0;
        virtual std::uint32_t pk(std::uint32_t row) = 0;
        // {gtk, pk}; {0, 0} when either column is missing.
        virtual object_uid uid(std::uint32_t row) = 0;
        // False without "uid_pk"; else whether the row can be reached.
        virtual bool has_uid(std::uint32_t row) = 0;
    };

    // A uid to the row of the first table of a search list that holds it. Column and index
    // read errors pass through; the query stays usable.
    class i_query_uid_to_record_ref
    {
    public:
        virtual ~i_query_uid_to_record_ref() = default;
        // The long and the short search list; the empty reference when no table holds the uid.
        virtual record_ref query_all(const object_uid& uid) = 0;
        virtual record_ref query_main(const object_uid& uid) = 0;
        // The first row listed under uid.pk in `index` whose gtk equals uid.gtk; 0 for none.
        virtual std::uint32_t query_in_table(table_with_uid* table, srv_idx_impl* index, const object_uid& uid) = 0;
    };

    class query_uid;
    class query_uid_to_record_ref;

    table_with_uid(const named_block_list& blocks, database& db);
    virtual ~table_with_uid();
    table_with_uid(const table_with_uid&) = delete;
    table_with_uid& operator=(const table_with_uid&) = delete;

    std::unique_ptr<i_query_uid> get_uid_query() const;
    std::unique_ptr<i_query_uid_to_record_ref> get_uid_to_record_ref_query() const;
    // Null when `db` is null.
    static std::unique_ptr<i_query_uid_to_record_ref> make_uid_to_record_ref_query(database* db);
    // The same over chosen search lists (kept by reference; they must outlive the query).
    static std::unique_ptr<i_query_uid_to_record_ref> make_uid_to_record_ref_query(
        database* db, const std::vector<uid_search_entry>& all, const std::vector<uid_search_entry>& main);

    // The search lists of query_all and query_main.
    static const std::vector<uid_search_entry>& uid_search_list_all();
    static const std::vector<uid_search_entry>& uid_search_list_main();

private:
    std::unique_ptr<srv_fld_data_file_gen> uid_gtk_;
    std::unique_ptr<srv_fld_data_file_gen> uid_pk_;
    database* database_;
};

} // namespace VortData
