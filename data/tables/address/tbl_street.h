#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The streets of a city data file (block "street"): name, city row (0: none), the flags
// "is_map" and "is_dir", and optionally "importance" and the inflected names "name_d" and
// "name_v". Opened by the database's table getter when the city table is available too.
// Read-only after construction apart from the has_street_without_city() result, which is
// computed once however many threads ask; shared by all threads. Queries belong to one thread
// each and must not outlive the table. Construction throws std::runtime_error
// "unavailable part requested: " + a missing required column; queries pass column read errors
// through and answer unreachable rows with 0, false or empty texts.
class tbl_street : public table_base, public table_with_uid
{
public:
    static const std::string name_;
    static const std::string& table_name();
    // The city table is available.
    static bool check_prerequisites(const database& db);

    // A street shown with its city. city_name is empty for a street without city and for one in
    // the city that street texts leave out.
    struct street_full_name
    {
        std::uint32_t id = 0;
        std::wstring name;
        std::uint32_t city = 0;
        std::wstring city_name;

        // "city, street"; the street alone without city name, the city alone without street
        // name, and the name once when both are the same.
        std::wstring text() const;
        // "street (city)", with the same shortcuts as text().
        std::wstring caption() const;
    };

    // Per-row reads; the reference of street_name stays valid until its next call.
    class i_query_street_name
    {
    public:
        virtual const street_full_name& street_name(std::uint32_t row) = 0;
        virtual bool is_map(std::uint32_t row) = 0;
        virtual bool is_dir(std::uint32_t row) = 0;
        virtual std::wstring name_v(std::uint32_t row) = 0;
        virtual std::wstring name_d(std::uint32_t row) = 0;
        virtual std::uint32_t importance(std::uint32_t row) = 0;
        virtual ~i_query_street_name() = default;
    };

    class i_query_city_index
    {
    public:
        // The row's city; 0 when the row cannot be reached.
        virtual std::uint32_t city(std::uint32_t row) = 0;
        virtual ~i_query_city_index() = default;
    };

    // A cursor over every street with its importance and aliases, for a full-text index.
    // Call reset() first; next_alias, alias_row and alias_name only after first_alias()
    // returned true on the current street. current() stays valid until the cursor moves.
    class i_query_unisearch_fill
    {
    public:
        virtual ~i_query_unisearch_fill() = default;
        virtual bool reset() = 0;
        virtual bool next() = 0;
        virtual const street_full_name& current() = 0;
        // 0 without the column.
        virtual std::uint32_t importance() = 0;
        // False without the street alias table or when the street has no alias.
        virtual bool first_alias() = 0;
        virtual bool next_alias() = 0;
        virtual std::uint32_t alias_row() = 0;
        virtual const wchar_t* alias_name() = 0;
    };

    class query_street_name;
    class query_city_index;
    class query_unisearch_fill;

    // Called for each street in row order until it returns false.
    using street_callback = boost::function<bool(const street_full_name&)>;
    // The `city` of the scans that means every city.
    static constexpr std::uint32_t any_city = 0xFFFFFFFFu;

    tbl_street(const named_block_list& blocks, database& db);
    ~tbl_street() override;

    std::unique_ptr<i_query_street_name> get_street_name_query() const;
    std::unique_ptr<i_query_city_index> get_city_index_query() const;
    std::unique_ptr<i_query_unisearch_fill> get_unisearch_fill_query() const;

    // The first street that the map object shows; the empty value when there is none or the
    // data file lacks the index "map_to_street".
    street_full_name street_of_map_object(std::uint32_t map_oid) const;
    // Some street has city 0. Computed on the first call (which passes column read errors
    // through and is then retried), kept afterwards.
    bool has_street_without_city() const;
    // The rows of "name".
    std::uint32_t row_count() const;

    // Hand each street whose name holds `name` (every street for a null or empty name) and whose
    // city is `city` (any_city: every city; ignored without the city table) to `callback`,
    // optionally only those whose "is_dir" / "is_map" flag is set. Return the number of calls,
    // counting the one that returned false. An empty callback throws boost::bad_function_call
    // at the first street passed.
    unsigned int get_streets(street_callback callback, const wchar_t* name, std::uint32_t city) const;
    unsigned int get_dir_streets(street_callback callback, const wchar_t* name, std::uint32_t city) const;
    unsigned int get_map_streets(street_callback callback, const wchar_t* name, std::uint32_t city) const;

private:
    enum class street_flag { none, is_dir, is_map };
    unsigned int scan_streets(const street_callback& callback, const wchar_t* name, street_flag flag,
                              std::uint32_t city) const;

    database* database_;
    srv_fld_data_file_gen city_;
    srv_fld_data_file_gen name_column_;
    srv_fld_data_file_gen is_map_;
    srv_fld_data_file_gen is_dir_;
    std::unique_ptr<srv_fld_data_file_gen> importance_;
    std::unique_ptr<srv_fld_data_file_gen> name_d_;
    std::unique_ptr<srv_fld_data_file_gen> name_v_;

    mutable std::once_flag street_without_city_once_;
    mutable bool street_without_city_ = false;   // written once under street_without_city_once_
};

} // namespace VortData
