#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/columns/row_range.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The trips of the public-transport routes (block "ctr_route_trip"), sorted by route: the
// trips of one route are one run. Columns "route" (indexed), "type" and the optional "name".
// No prerequisite tables. Shared read-only; queries belong to one thread each and must not
// outlive the table. Construction throws std::runtime_error "unavailable part requested: " +
// column for a missing "route" or "type"; queries pass column read errors through.
class tbl_ctr_route_trip : public table_base
{
public:
    class i_query_info
    {
    public:
        virtual ~i_query_info() = default;
        // The trips of a route row; {1, 0} when it has none.
        virtual row_range get_trips_of_route(std::uint32_t route) = 0;
        // The trip's route and type; 0 when the row cannot be reached.
        virtual std::uint32_t get_route(std::uint32_t row) = 0;
        virtual std::uint32_t get_type(std::uint32_t row) = 0;
        // "" when the column is absent or the row cannot be reached; valid until the next call.
        virtual const wchar_t* get_name(std::uint32_t row) = 0;
    };
    class query_info;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_ctr_route_trip(const named_block_list& blocks, database& db);
    ~tbl_ctr_route_trip() override;

    std::unique_ptr<i_query_info> get_info_query() const;
    std::uint32_t row_count() const;

private:
    srv_ifld_data_file_gen route_;
    srv_fld_data_file_gen type_;
    std::unique_ptr<srv_fld_data_file_gen> name_column_;
};

} // namespace VortData
