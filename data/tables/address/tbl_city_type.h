#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The city types (block "city_type"): full and abbreviated names. Opens whenever the block
// exists; construction throws "unavailable part requested: " + "name" or "name_abbr".
// Read-only and shared by all threads; queries belong to one thread each and must not outlive
// the table. Unreachable rows give the empty string.
class tbl_city_type : public table_base
{
public:
    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual std::wstring name(std::uint32_t row) = 0;
        virtual std::wstring name_abbr(std::uint32_t row) = 0;
    };
    class query_city_type;

    static const std::string name_;
    static bool check_prerequisites(const database& db);

    tbl_city_type(const named_block_list& blocks, database& db);
    ~tbl_city_type() override;

    std::unique_ptr<i_query> get_city_type_query() const;
    std::uint32_t row_count() const;

private:
    srv_fld_data_file_gen name_column_;
    srv_fld_data_file_gen name_abbr_;
};

} // namespace VortData
