#include "data/tables/map/tbl_map_layer.h"

#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/columns/field_block.h"

namespace VortData {

const std::string tbl_map_layer::name_ = "map_layer";

class tbl_map_layer::query_map_layer : public tbl_map_layer::i_query_map_layer
{
public:
    explicit query_map_layer(const tbl_map_layer& table)
        : code_(table.code_), mul_(table.mul_, 0), add_(table.add_, 0), is_station_(table.is_station_, false)
    {
    }
    const wchar_t* get_code(std::uint32_t row) override { return code_.at(row); }
    int get_mul(std::uint32_t row) override { return mul_.at(row); }
    int get_add(std::uint32_t row) override { return add_.at(row); }
    bool is_station(std::uint32_t row) override { return is_station_.at(row); }

private:
    column_reader<const wchar_t*, column_storage::separate, 0x8000> code_;
    column_reader<int, column_storage::separate, 0x4000> mul_;
    column_reader<int, column_storage::separate, 0x4000> add_;
    column_reader<bool, column_storage::separate, 0x2000> is_station_;
};

tbl_map_layer::tbl_map_layer(const named_block_list& blocks, database&)
    : code_(open_field<srv_fld_data_file_gen>(blocks, "code")),
      mul_(open_field<srv_fld_data_file_gen>(blocks, "mul")),
      add_(open_field<srv_fld_data_file_gen>(blocks, "add")),
      is_station_(open_optional_field<srv_fld_data_file_gen>(blocks, "is_station"))
{
}

std::uint32_t tbl_map_layer::row_count() const
{
    return field_value_count(mul_);
}

std::unique_ptr<tbl_map_layer::i_query_map_layer> tbl_map_layer::get_query_map_layer() const
{
    return std::make_unique<query_map_layer>(*this);
}

std::uint32_t tbl_map_layer::hash_code(std::uint32_t map_oid, int mul, int add)
{
    return map_oid * std::uint32_t(mul) + std::uint32_t(add);
}

} // namespace VortData
