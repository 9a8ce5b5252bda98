#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/srv_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"
#include "data/tables/transport/transport_city_name.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The public-transport stations (block "ctr_station"): a dictionary of station names with
// uids and, per station, "av_weight", "type", its city row and the optional "importance". No
// prerequisite tables; the alias table tbl_ctr_station_alias is optional. Shared read-only;
// queries belong to one thread each and must not outlive the table. Construction throws
// std::runtime_error "unavailable part requested: " + column for a missing "name",
// "av_weight", "type" or "city"; queries pass column read errors through.
class tbl_ctr_station : public srv_dictionary_impl, public table_with_uid
{
public:
    using station_info = city_named_record;

    // Per-row answers; 0 (or null, or the empty record) when the row cannot be read.
    class i_query_station
    {
    public:
        virtual ~i_query_station() = default;
        virtual const wchar_t* get_name(std::uint32_t row) = 0;
        // Valid until the next get_info; an unreachable row gives {row, "", 0, ""}.
        virtual const station_info& get_info(std::uint32_t row) = 0;
        virtual std::uint32_t get_type(std::uint32_t row) = 0;
        virtual bool is_type_1(std::uint32_t row) = 0;
        virtual std::uint32_t get_av_weight(std::uint32_t row) = 0;
        // 0 also when the column is absent.
        virtual std::uint32_t get_importance(std::uint32_t row) = 0;
    };
    // Every station in row order; first() before everything else.
    class i_query_scan_tr
    {
    public:
        virtual ~i_query_scan_tr() = default;
        virtual bool first() = 0;
        virtual std::uint32_t row() = 0;
        virtual bool next() = 0;
        virtual const wchar_t* name() = 0;
        virtual std::uint32_t av_weight() = 0;
    };
    // Every station in row order with its importance and aliases; first() before everything
    // else, next_alias/alias_row/alias only after first_alias() returned true.
    class i_query_unisearch_fill
    {
    public:
        virtual ~i_query_unisearch_fill() = default;
        virtual bool first() = 0;
        virtual bool next() = 0;
        virtual std::uint32_t row() = 0;
        virtual const wchar_t* name() = 0;
        virtual std::uint32_t importance() = 0;
        virtual bool first_alias() = 0;
        virtual bool next_alias() = 0;
        virtual std::uint32_t alias_row() = 0;
        virtual const wchar_t* alias() = 0;
    };
    class query_station;
    class query_scan_tr;
    class query_unisearch_fill;

    using station_callback = boost::function<bool(std::uint32_t row, const wchar_t* name)>;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_ctr_station(const named_block_list& blocks, database& db);
    ~tbl_ctr_station() override;

    std::unique_ptr<i_query_station> get_station_query() const;
    std::unique_ptr<i_query_scan_tr> get_scan_tr_query() const;
    // Takes the alias table from the database: call it outside the table getter.
    std::unique_ptr<i_query_unisearch_fill> get_unisearch_fill_query() const;
    // The name, or "name (city name)" when the record shows its city.
    static std::wstring full_name(const station_info& info);
    // Calls `callback` with (row, name) for each station of type 1 (resp. 2) whose name holds
    // `text` (every such station for a null or empty text), in row order, until it returns
    // false; gives the number of calls. An empty callback throws boost::bad_function_call.
    int scan_type_1_by_name(const station_callback& callback, const wchar_t* text) const;
    int scan_type_2_by_name(const station_callback& callback, const wchar_t* text) const;

private:
    int scan_type_by_name(std::uint32_t type, const station_callback& callback, const wchar_t* text) const;

    database* database_;
    srv_fld_data_file_gen av_weight_;
    srv_fld_data_file_gen type_;
    srv_fld_data_file_gen city_;
    std::unique_ptr<srv_fld_data_file_gen> importance_;
};

} // namespace VortData
