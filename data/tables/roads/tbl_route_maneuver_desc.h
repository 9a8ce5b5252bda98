#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// "route_maneuver_desc": texts describing a manoeuvre onto the edge "route_edge_to" (indexed;
// its rows consecutive) from "route_edge_from" (0: from any edge), rows of one entered edge
// ascending by the edge left. All columns mandatory: construction throws std::runtime_error
// "unavailable part requested: " + the missing column. Every data file is accepted. Shared
// read-only; queries belong to one thread and must not outlive the table.
class tbl_route_maneuver_desc : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_version(const database&) { return true; }

    // The rows of one entered edge; values only after find or next returned true.
    class i_query_route_maneuver
    {
    public:
        virtual ~i_query_route_maneuver() = default;
        // Stands on the first row entering `edge`; false when there is none.
        virtual bool find(std::uint32_t edge) = 0;
        // The next row entering the same edge; false after the last.
        virtual bool next() = 0;
        virtual std::uint32_t route_edge_from() = 0;
        virtual std::wstring description() = 0;
    };
    // The text for going from `from_edge` onto `to_edge`: the row of exactly that from-edge,
    // otherwise the last catch-all row (from-edge 0) of `to_edge`; "" when neither exists.
    class i_query_route_maneuver_desc
    {
    public:
        virtual ~i_query_route_maneuver_desc() = default;
        virtual std::wstring describe(std::uint32_t from_edge, std::uint32_t to_edge) = 0;
    };
    class query_route_maneuver;
    class query_route_maneuver_desc;

    tbl_route_maneuver_desc(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_route_maneuver> get_route_maneuver_query() const;
    std::unique_ptr<i_query_route_maneuver_desc> get_route_maneuver_desc_query() const;

private:
    srv_ifld_data_file_gen route_edge_to_;
    srv_fld_data_file_gen route_edge_from_, description_;
};

} // namespace VortData
