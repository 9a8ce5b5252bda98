#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "map_layer": the map's layers; layer id n is row n. Mandatory "code", "mul", "add", optional
// "is_station". Construction throws std::runtime_error "unavailable part requested: " + the
// missing column. Shared read-only; queries belong to one thread and must not outlive it.
class tbl_map_layer : public table_base
{
public:
    static const std::string name_;

    // Row reads; a row outside a column gives null, 0 or false.
    class i_query_map_layer
    {
    public:
        virtual ~i_query_map_layer() = default;
        // Valid until the next get_code.
        virtual const wchar_t* get_code(std::uint32_t row) = 0;
        virtual int get_mul(std::uint32_t row) = 0;
        virtual int get_add(std::uint32_t row) = 0;
        // False without the column.
        virtual bool is_station(std::uint32_t row) = 0;
    };
    class query_map_layer;

    tbl_map_layer(const named_block_list& blocks, database& db);

    std::uint32_t row_count() const;
    std::unique_ptr<i_query_map_layer> get_query_map_layer() const;

    // The map object hash code map_oid * mul + add, wrapping in unsigned 32-bit arithmetic.
    static std::uint32_t hash_code(std::uint32_t map_oid, int mul, int add);

private:
    srv_fld_data_file_gen code_, mul_, add_;
    std::unique_ptr<srv_fld_data_file_gen> is_station_;
};

} // namespace VortData
