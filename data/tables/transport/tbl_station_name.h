#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/srv_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The station dictionary of the transport routes (block "station_name"): per station its name,
// "is_metro", "av_weight" and the optional "importance"; rows carry uids. No prerequisite
// tables; the alias table tbl_station_alias is optional. Shared read-only; queries belong to
// one thread each and must not outlive the table. Construction throws std::runtime_error
// "unavailable part requested: " + column for a missing "name", "is_metro" or "av_weight";
// queries pass column read errors through.
class tbl_station_name : public srv_dictionary_impl, public table_with_uid
{
public:
    // Per-row answers: "" , false or 0 when the row cannot be reached or the column is absent.
    class i_query_station
    {
    public:
        virtual ~i_query_station() = default;
        virtual const wchar_t* name(std::uint32_t row) = 0;
        virtual bool is_metro(std::uint32_t row) = 0;
        virtual std::uint32_t av_weight(std::uint32_t row) = 0;
        virtual std::uint32_t importance(std::uint32_t row) = 0;
    };
    // Every station in row order; reset() before everything else.
    class i_query_scan_tr
    {
    public:
        virtual ~i_query_scan_tr() = default;
        virtual bool reset() = 0;
        virtual std::uint32_t row() = 0;
        virtual bool next() = 0;
        virtual const wchar_t* name() = 0;
        virtual std::uint32_t av_weight() = 0;
    };
    // Every station in row order with its importance and aliases; reset() before everything
    // else, next_alias/alias_row/alias_name only after first_alias() returned true.
    class i_query_unisearch_fill
    {
    public:
        virtual ~i_query_unisearch_fill() = default;
        virtual bool reset() = 0;
        virtual bool next() = 0;
        virtual std::uint32_t row() = 0;
        virtual const wchar_t* name() = 0;
        virtual std::uint32_t importance() = 0;
        virtual bool first_alias() = 0;
        virtual bool next_alias() = 0;
        virtual std::uint32_t alias_row() = 0;
        virtual const wchar_t* alias_name() = 0;
    };
    class query_station;
    class query_scan_tr;
    class query_unisearch_fill;

    using station_callback = boost::function<bool(std::uint32_t row, const wchar_t* name)>;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_station_name(const named_block_list& blocks, database& db);
    ~tbl_station_name() override;

    std::unique_ptr<i_query_station> get_station_query() const;
    std::unique_ptr<i_query_scan_tr> get_scan_tr_query() const;
    // Takes the alias table from the database: call it outside the table getter.
    std::unique_ptr<i_query_unisearch_fill> get_unisearch_fill_query() const;
    // The number of rows.
    std::uint32_t size() const;
    // Calls `callback` with (row, name) for each metro station whose name holds `text` (every
    // metro station for a null or empty text), in row order, until it returns false; gives the
    // number of calls. An empty callback throws boost::bad_function_call.
    std::uint32_t scan_metro_stations(const station_callback& callback, const wchar_t* text) const;

private:
    database* database_;
    srv_fld_data_file_gen is_metro_;
    srv_fld_data_file_gen av_weight_;
    std::unique_ptr<srv_fld_data_file_gen> importance_;
};

} // namespace VortData
