#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VortData {

class database;
class named_block_list;

// "fil_indoor_plan": the indoor plan of a filial and the map objects that anchor it, rows
// grouped by filial. Only a filial's first row is read. Needs no other table. Shared and
// read-only; queries belong to one thread. Every column is mandatory: construction throws
// std::runtime_error "unavailable part requested: " + the column.
class tbl_fil_indoor_plan : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();

    // Getters only after select returned true.
    class i_query_cardscan
    {
    public:
        virtual ~i_query_cardscan() = default;
        virtual bool select(std::uint32_t fil) = 0;
        virtual std::uint32_t get_indoor_plan() = 0;
        virtual std::uint32_t get_map_layer_id() = 0;
        virtual std::uint32_t get_map_oid() = 0;
        virtual std::uint32_t get_anchor_map_layer_id() = 0;
        virtual std::uint32_t get_anchor_map_oid() = 0;
        virtual std::uint32_t get_gen_anchor_map_layer_id() = 0;
        virtual std::uint32_t get_gen_anchor_map_oid() = 0;
    };
    class query_cardscan;

    tbl_fil_indoor_plan(const named_block_list& blocks, database& db);
    ~tbl_fil_indoor_plan() override;

    std::unique_ptr<i_query_cardscan> get_cardscan_query() const;

    enum column { indoor_plan, map_layer_id, map_oid, anchor_map_layer_id, anchor_map_oid, gen_anchor_map_layer_id,
                  gen_anchor_map_oid, column_count };

private:
    srv_ifld_data_file_gen fil_;
    std::vector<srv_fld_data_file_gen> columns_;   // by enum column
};

} // namespace VortData
