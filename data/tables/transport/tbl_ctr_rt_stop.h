#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The stops of the trips (block "ctr_rt_stop"), sorted by trip: the stops of one trip are one
// run in the trip's order. Columns "rt_trip" (indexed, rows of tbl_ctr_route_trip), "st_stop"
// (rows of tbl_ctr_st_stop), "weight" (running along the trip) and the optional "distance".
// No prerequisite tables. Shared read-only; queries belong to one thread each and must not
// outlive the table. Construction throws std::runtime_error "unavailable part requested: " +
// column for a missing column other than "distance"; queries pass column read errors through.
class tbl_ctr_rt_stop : public table_base
{
public:
    // A "row" is a stop row, a "trip" an "rt_trip" value. Every operation answers 0 when the
    // row cannot be reached or the trip has no stops.
    class i_query_info
    {
    public:
        virtual ~i_query_info() = default;
        virtual std::uint32_t get_trip(std::uint32_t row) = 0;
        virtual std::uint32_t get_trip_length_at(std::uint32_t row) = 0;
        virtual std::uint32_t get_trip_length(std::uint32_t trip) = 0;
        virtual std::uint32_t get_trip_first_at(std::uint32_t row) = 0;
        virtual std::uint32_t get_trip_first(std::uint32_t trip) = 0;
        virtual std::uint32_t get_trip_last_at(std::uint32_t row) = 0;
        virtual std::uint32_t get_trip_last(std::uint32_t trip) = 0;
        virtual std::uint32_t get_st_stop(std::uint32_t row) = 0;
        virtual std::uint32_t get_weight(std::uint32_t row) = 0;
        // 0 also when the column is absent.
        virtual std::uint32_t get_distance(std::uint32_t row) = 0;
    };
    class query_info;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_ctr_rt_stop(const named_block_list& blocks, database& db);
    ~tbl_ctr_rt_stop() override;

    std::unique_ptr<i_query_info> get_info_query() const;

private:
    srv_ifld_data_file_gen rt_trip_;
    srv_fld_data_file_gen st_stop_;
    srv_fld_data_file_gen weight_;
    std::unique_ptr<srv_fld_data_file_gen> distance_;
};

} // namespace VortData
