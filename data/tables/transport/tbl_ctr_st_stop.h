#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/columns/row_range.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The stopping platforms of the stations (block "ctr_st_stop"), sorted by station: "station"
// (indexed, rows of tbl_ctr_station), the map object's "layer" and "oid", and the optional
// "elevated" flag; rows carry uids. No prerequisite tables. Shared read-only; queries belong to
// one thread each and must not outlive the table. Construction throws std::runtime_error
// "unavailable part requested: " + column for a missing "station", "layer" or "oid"; queries
// pass column read errors through.
class tbl_ctr_st_stop : public table_base, public table_with_uid
{
public:
    class i_query_info
    {
    public:
        virtual ~i_query_info() = default;
        // The platforms of a station: {first row, count}. Without any, count 0 and the first row
        // of the next greater station's run, or {0, 0} when no greater station exists.
        virtual row_range get_station_rows(std::uint32_t station) = 0;
        // 0 when the row cannot be reached.
        virtual std::uint32_t get_station(std::uint32_t row) = 0;
        virtual std::uint32_t get_layer(std::uint32_t row) = 0;
        virtual std::uint32_t get_oid(std::uint32_t row) = 0;
        // True without the column and for a row that cannot be reached.
        virtual bool get_elevated(std::uint32_t row) = 0;
    };
    class query_info;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_ctr_st_stop(const named_block_list& blocks, database& db);
    ~tbl_ctr_st_stop() override;

    std::unique_ptr<i_query_info> get_info_query() const;

private:
    srv_ifld_data_file_gen station_;
    srv_fld_data_file_gen layer_;
    srv_fld_data_file_gen oid_;
    std::unique_ptr<srv_fld_data_file_gen> elevated_;
};

} // namespace VortData
