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

// "route_edge": the edges of the road graph, one per row (the row is the edge number). The
// columns "map_oid", "class" (a row of "route_road_class") and "direct" are mandatory:
// construction throws std::runtime_error "unavailable part requested: " + the missing column.
// "street", "type" (a row of "route_edge_type"), "turn_to", "graph_id", "zlevel_from",
// "zlevel_to" and "subclass" are optional; an absent one answers its default. Z-levels are
// handed out as stored (see decode_zlevel). Every data file is accepted. Shared read-only by
// all threads; each query belongs to one thread and must not outlive the table; column errors
// of damaged data pass through the queries.
class tbl_route_edge : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_version(const database&) { return true; }

    // Each value of `row`; 0 (false) for an absent column or a row that cannot be reached.
    class i_query_info
    {
    public:
        virtual ~i_query_info() = default;
        virtual bool direct(std::uint32_t row) = 0;
        virtual std::uint32_t map_oid(std::uint32_t row) = 0;
        virtual std::uint32_t road_class(std::uint32_t row) = 0;
        virtual std::uint32_t street(std::uint32_t row) = 0;
        virtual std::uint32_t type(std::uint32_t row) = 0;
        virtual std::uint32_t turn_to(std::uint32_t row) = 0;
        virtual std::uint32_t graph_id(std::uint32_t row) = 0;
        virtual std::uint32_t zlevel_from(std::uint32_t row) = 0;
        virtual std::uint32_t zlevel_to(std::uint32_t row) = 0;
        virtual std::uint32_t subclass(std::uint32_t row) = 0;
    };

    // The positioned queries: seek is false for a row that a column of the query cannot reach
    // (true when the query has no column); values only after a successful seek. An absent
    // optional column answers 0, except subclass, which answers 2.
    class i_query_route_edge
    {
    public:
        virtual ~i_query_route_edge() = default;
        virtual bool seek(std::uint32_t row) = 0;
        virtual std::uint32_t map_oid() = 0;
        virtual bool direct() = 0;
        virtual std::uint32_t type() = 0;
        virtual std::uint32_t graph_id() = 0;
        virtual std::uint32_t zlevel_from() = 0;
        virtual std::uint32_t zlevel_to() = 0;
        virtual std::uint32_t subclass() = 0;
    };
    class i_query_route_edge_class
    {
    public:
        virtual ~i_query_route_edge_class() = default;
        virtual bool seek(std::uint32_t row) = 0;
        virtual std::uint32_t road_class() = 0;
    };
    class i_query_route_edge_street
    {
    public:
        virtual ~i_query_route_edge_street() = default;
        virtual bool seek(std::uint32_t row) = 0;
        virtual std::uint32_t street() = 0;
    };
    class i_query_route_edge_turn
    {
    public:
        virtual ~i_query_route_edge_turn() = default;
        virtual bool seek(std::uint32_t row) = 0;
        virtual std::uint32_t turn_to() = 0;
    };

    // Every edge from row 1 on: first() is seek(1), next() false past the last row; values as
    // in the positioned queries.
    class i_query_scan_edges
    {
    public:
        virtual ~i_query_scan_edges() = default;
        virtual bool first() = 0;
        virtual std::uint32_t current_row() = 0;
        virtual bool next() = 0;
        virtual bool direct() = 0;
        virtual std::uint32_t map_oid() = 0;
        virtual std::uint32_t road_class() = 0;
        virtual std::uint32_t street() = 0;
        virtual std::uint32_t type() = 0;
        virtual std::uint32_t turn_to() = 0;
        virtual std::uint32_t graph_id() = 0;
        virtual std::uint32_t zlevel_from() = 0;
        virtual std::uint32_t zlevel_to() = 0;
        virtual std::uint32_t subclass() = 0;
    };

    class query_info;
    class query_route_edge;
    class query_route_edge_class;
    class query_route_edge_street;
    class query_route_edge_turn;
    class query_scan_edges;

    // The subclass answered by the scan-based queries when the table has no "subclass" column.
    static constexpr std::uint32_t default_subclass = 2;

    tbl_route_edge(const named_block_list& blocks, database& db);
    ~tbl_route_edge() override;

    // The number of edges (rows of "class").
    std::uint32_t row_count() const;

    std::unique_ptr<i_query_info> get_info_query() const;
    std::unique_ptr<i_query_route_edge> get_route_edge_query() const;
    // Without a table (null) the query has no column: seek succeeds and the class is 0.
    static std::unique_ptr<i_query_route_edge_class> get_route_edge_class_query(const tbl_route_edge* table);
    std::unique_ptr<i_query_route_edge_street> get_route_edge_street_query() const;
    std::unique_ptr<i_query_route_edge_turn> get_route_edge_turn_query() const;
    std::unique_ptr<i_query_scan_edges> get_scan_edges_query() const;

    // The level of a stored z-level value: v / 2, negated when v is odd (0, 0, 1, -1, 2, -2, ...).
    static int decode_zlevel(std::uint32_t stored)
    {
        const int level = int(stored / 2);
        return (stored & 1u) != 0 ? -level : level;
    }

private:
    srv_fld_data_file_gen map_oid_, class_, direct_;
    std::unique_ptr<srv_fld_data_file_gen> street_, type_, turn_to_, graph_id_, zlevel_from_, zlevel_to_, subclass_;
};

} // namespace VortData
