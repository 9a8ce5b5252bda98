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

// The key stops of each public-transport route (block "ctr_keystop"), sorted by route: per row
// the route ("route", indexed), a station row ("station") and the optional "bold" mark. No
// prerequisite tables. Shared read-only; queries belong to one thread each and must not outlive
// the table. Construction throws std::runtime_error "unavailable part requested: " + column for
// a missing "route" or "station"; queries pass column read errors through.
class tbl_ctr_keystop : public table_base
{
public:
    using route_rows = row_range;

    class i_query_info
    {
    public:
        virtual ~i_query_info() = default;
        // The key-stop rows of a route row; {1, 0} when it has none.
        virtual route_rows rows(std::uint32_t route) = 0;
        // 0 when the row cannot be reached.
        virtual std::uint32_t station(std::uint32_t row) = 0;
        // False when the column is absent or the row cannot be reached.
        virtual bool bold(std::uint32_t row) = 0;
    };
    class query_info;

    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    // The database is not kept.
    tbl_ctr_keystop(const named_block_list& blocks, database& db);
    ~tbl_ctr_keystop() override;

    std::unique_ptr<i_query_info> get_info_query() const;

private:
    srv_ifld_data_file_gen route_;
    srv_fld_data_file_gen station_;
    std::unique_ptr<srv_fld_data_file_gen> bold_;
};

} // namespace VortData
