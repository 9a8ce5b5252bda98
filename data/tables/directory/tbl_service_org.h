#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The organizations serving a building (block "service_org"): per row the building's map
// object (indexed "map_oid", rows stored by it), the kind of service "type" (a row of
// "service_org_type"), the organization "org" and its filial "fil" (0: the organization as a
// whole). Needs no other table. Read-only after construction and shared by all threads;
// queries belong to one thread each and must not outlive the table. Construction throws
// std::runtime_error "unavailable part requested: " + the missing column.
class tbl_service_org : public table_base
{
public:
    // The rows of one building, in order. Values only after first or next returned true;
    // column read errors of damaged data pass through.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        // False when the building has no row.
        virtual bool first(std::uint32_t map_oid) = 0;
        virtual std::uint32_t type() = 0;
        virtual std::uint32_t org() = 0;
        virtual std::uint32_t fil() = 0;
        // False after the building's last row.
        virtual bool next() = 0;
    };
    class query;

    static const std::string name_;

    // The database is not kept.
    tbl_service_org(const named_block_list& blocks, database& db);
    ~tbl_service_org() override;

    std::unique_ptr<i_query> get_query() const;

private:
    srv_ifld_data_file_gen map_oid_;
    srv_fld_data_file_gen type_;
    srv_fld_data_file_gen org_;
    srv_fld_data_file_gen fil_;
};

} // namespace VortData
