#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "route_attr": attributes of the transitions between two road-graph edges, rows grouped by the
// indexed "route_edge_to" and ascending by "route_edge_from" inside a group; "attr_desc" (a row
// of "route_attr_desc") and "attr_cmt". All mandatory: construction throws std::runtime_error
// "unavailable part requested: " + the missing column. Shared read-only; queries belong to one
// thread and must not outlive the table.
class tbl_route_attr : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_version() { return true; }

    // Getters only after find or next returned true.
    class i_query_route_attr
    {
    public:
        virtual ~i_query_route_attr() = default;
        virtual bool find(std::uint32_t route_edge_to) = 0;
        virtual bool next() = 0;
        virtual std::uint32_t get_route_edge_from() = 0;
        virtual std::uint32_t get_attr_desc() = 0;
        // Valid until the query moves.
        virtual const wchar_t* get_attr_cmt() = 0;
    };
    // One (from, to) pair; the getters answer 0 and null after a failed find.
    class i_query_route_attr_desc
    {
    public:
        virtual ~i_query_route_attr_desc() = default;
        virtual bool find(std::uint32_t route_edge_from, std::uint32_t route_edge_to) = 0;
        virtual std::uint32_t get_attr_desc() = 0;
        virtual const wchar_t* get_attr_cmt() = 0;
    };
    class query_route_attr;
    class query_route_attr_desc;

    tbl_route_attr(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_route_attr> get_route_attr_query() const;
    std::unique_ptr<i_query_route_attr_desc> get_route_attr_desc_query() const;

private:
    srv_fld_data_file_gen route_edge_from_;
    srv_ifld_data_file_gen route_edge_to_;
    srv_fld_data_file_gen attr_desc_, attr_cmt_;
};

} // namespace VortData
