#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/srv_map_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;

// Named crossroads (block "crossroad"): a map dictionary with optional uids and the required
// column "importance". Needs no other table. Read-only after construction and shared by all
// threads; queries belong to one thread each and must not outlive the table. Construction
// throws std::runtime_error "unavailable part requested: " + a missing required column.
class tbl_crossroad : public srv_map_dictionary_impl, public table_with_uid
{
public:
    static const std::string name_;
    static const std::string& table_name();

    // Name, map object and importance of a crossroad row; an unreachable row gives the empty
    // name or 0. The name stays valid until the next name() call.
    class i_query_crossroad : public srv_map_dictionary_impl::i_query_map_oid
    {
    public:
        virtual std::uint32_t importance(std::uint32_t row) = 0;
    };
    class query_crossroad;

    tbl_crossroad(const named_block_list& blocks, database& db);
    ~tbl_crossroad() override;

    // Opens nothing until first used.
    std::unique_ptr<i_query_crossroad> get_crossroad_query() const;

    const srv_fld_data_file_gen& importance_field() const { return importance_; }

private:
    srv_fld_data_file_gen importance_;
};

} // namespace VortData
