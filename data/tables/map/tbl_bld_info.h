#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "bld_info": per building map object (indexed "map_oid") its elevation range ("elev_min",
// optional "elev_add") and whether it is a station entrance (optional "is_st_entrance").
// Construction throws std::runtime_error "unavailable part requested: " + a missing mandatory
// column. Shared read-only; queries belong to one thread and must not outlive the table.
class tbl_bld_info : public table_base
{
public:
    static const std::string name_;

    // Values only after seek returned true.
    class i_query_info
    {
    public:
        virtual bool seek(std::uint32_t map_oid) = 0;
        virtual std::uint32_t elev_min() = 0;
        // elev_min() + "elev_add" (0 without the column), wrapping at 32 bits.
        virtual std::uint32_t elev_max() = 0;
        // False without the column.
        virtual bool is_st_entrance() = 0;
        virtual ~i_query_info() = default;
    };
    class query_info;

    tbl_bld_info(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_info> get_info_query() const;

private:
    srv_ifld_data_file_gen map_oid_;
    srv_fld_data_file_gen elev_min_;
    std::unique_ptr<srv_fld_data_file_gen> elev_add_, is_st_entrance_;
};

} // namespace VortData
