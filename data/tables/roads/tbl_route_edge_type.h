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

// "route_edge_type": the kinds of road-graph edges, a display "name" and a "code" per row (the
// users recognise "Circle"/"CIRCLE" and "Link"/"LINK"); a row is the "type" of an edge. Both
// columns mandatory: construction throws std::runtime_error "unavailable part requested: " +
// the missing column. Every data file is accepted. Shared read-only; queries belong to one
// thread and must not outlive the table.
class tbl_route_edge_type : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_version(const database&) { return true; }

    // first() false on an empty table, next() false past the last row, seek(row) false for a
    // row beyond the table; texts (copies) only while standing on a row.
    class i_query_route_edge_type
    {
    public:
        virtual ~i_query_route_edge_type() = default;
        virtual bool first() = 0;
        virtual bool next() = 0;
        virtual bool seek(std::uint32_t row) = 0;
        virtual std::wstring name() = 0;
        virtual std::wstring code() = 0;
    };
    class query_route_edge_type;

    tbl_route_edge_type(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_route_edge_type> get_route_edge_type_query() const;

private:
    srv_fld_data_file_gen name_column_, code_column_;
};

} // namespace VortData
