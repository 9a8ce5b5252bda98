#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VortData {

class database;
class named_block_list;

// The transport routes of the route network (block "tr_route"): per route its "name", "type"
// and its "first" and "last" stations (rows of tbl_station_name); rows carry uids. No
// prerequisite tables; the station names and the indexes idx_mapbay_to_route and
// idx_station_to_map are taken from the database when a query or walk needs them (call those
// outside the table getter). Shared read-only; queries, lists and walks belong to the calling
// thread and must not outlive the database. Construction throws std::runtime_error
// "unavailable part requested: " + column for a missing column; column read errors pass
// through. Walks call the callback on the calling thread and give the number of routes passed
// to it (the one that returned false included); an empty callback throws
// boost::bad_function_call at the first route to deliver.
class tbl_tr_route : public table_base, public table_with_uid
{
public:
    // Random access: select a row, then read it.
    class i_query_route_info
    {
    public:
        virtual ~i_query_route_info() = default;
        // False when the row cannot be reached.
        virtual bool select(std::uint32_t row) = 0;
        virtual const wchar_t* name() = 0;
        virtual std::uint32_t type() = 0;
        virtual std::uint32_t first() = 0;
        // Empty without the station name table or for a station row it lacks.
        virtual std::wstring first_name() = 0;
        virtual std::uint32_t last() = 0;
        virtual std::wstring last_name() = 0;
    };
    // Every route in row order; reset() before everything else.
    class i_query_scan_tr
    {
    public:
        virtual ~i_query_scan_tr() = default;
        virtual bool reset() = 0;
        virtual std::uint32_t row() = 0;
        virtual bool next() = 0;
        virtual const wchar_t* name() = 0;
        virtual std::uint32_t type() = 0;
        virtual std::uint32_t first() = 0;
        virtual std::uint32_t last() = 0;
    };
    class query_route_info;
    class query_scan_tr;

    using route_callback = boost::function<bool(std::uint32_t row, const wchar_t* name, std::uint32_t type)>;
    // Route rows; null means nothing was found.
    using route_list = std::unique_ptr<std::vector<unsigned int>>;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_tr_route(const named_block_list& blocks, database& db);
    ~tbl_tr_route() override;

    std::unique_ptr<i_query_route_info> get_route_info_query() const;
    std::unique_ptr<i_query_scan_tr> get_scan_tr_query() const;
    std::uint32_t row_count() const;

    // Every route whose name holds `name` (every route for a null or empty name), in row order.
    std::uint32_t get_routes(const route_callback& callback, const wchar_t* name) const;
    // The one route `row`; 0 when it cannot be reached.
    std::uint32_t get_route(route_callback callback, std::uint32_t row) const;

    // The routes of a map bay, in stored order without adjacent repeats; null when the index
    // or the bay is absent.
    route_list routes_of_mapbay(std::uint32_t mapbay) const;
    std::uint32_t mapbay_route_count(std::uint32_t mapbay) const;
    std::uint32_t get_mapbay_routes(route_callback callback, std::uint32_t mapbay) const;

    // The routes of all map bays of a station, ascending without repeats; null when an index
    // is absent or the station has no bays; empty when no bay has routes.
    route_list routes_of_station(std::uint32_t station) const;
    std::uint32_t station_route_count(std::uint32_t station) const;
    std::uint32_t get_station_routes(route_callback callback, std::uint32_t station) const;

private:
    std::uint32_t walk_listed(const route_callback& callback, const route_list& rows) const;

    database* database_;
    srv_fld_data_file_gen name_column_;
    srv_fld_data_file_gen type_;
    srv_fld_data_file_gen first_;
    srv_fld_data_file_gen last_;
};

} // namespace VortData
