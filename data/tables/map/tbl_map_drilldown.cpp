#include "data/tables/map/tbl_map_drilldown.h"

#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

const std::string tbl_map_drilldown::name_ = tbl_map_drilldown::table_name();

std::string tbl_map_drilldown::table_name()
{
    static const std::string name("map_drilldown");
    return name;
}

class tbl_map_drilldown::query_address : public tbl_map_drilldown::i_query_address
{
public:
    explicit query_address(const tbl_map_drilldown& table)
        : address_(add_column_scan<const wchar_t*, column_storage::separate, 0x8000>(scan_, table.address_)),
          map_address_(add_column_scan<const wchar_t*, column_storage::separate, 0x8000>(scan_, table.map_address_))
    {
    }
    const wchar_t* get_address(std::uint32_t row) override
    {
        return scan_.set_row(row) ? address_->value() : nullptr;
    }
    const wchar_t* get_map_address(std::uint32_t row) override
    {
        return map_address_ != nullptr && scan_.set_row(row) ? map_address_->value() : nullptr;
    }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<const wchar_t*>* address_;
    qit_table_scan::data_field_base<const wchar_t*>* map_address_;
};

tbl_map_drilldown::tbl_map_drilldown(const named_block_list& blocks, database&)
    : address_(open_field<srv_fld_data_file_gen>(blocks, "address")),
      map_address_(open_optional_field<srv_fld_data_file_gen>(blocks, "map_address"))
{
}

std::unique_ptr<tbl_map_drilldown::i_query_address> tbl_map_drilldown::get_address_query() const
{
    return std::make_unique<query_address>(*this);
}

} // namespace VortData
