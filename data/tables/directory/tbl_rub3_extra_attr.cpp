#include "data/tables/directory/tbl_rub3_extra_attr.h"

#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

const std::string tbl_rub3_extra_attr::name_ = tbl_rub3_extra_attr::table_name();

std::string tbl_rub3_extra_attr::table_name()
{
    static const std::string name = "rub3_extra_attr";
    return name;
}

class tbl_rub3_extra_attr::query : public tbl_rub3_extra_attr::i_query
{
public:
    explicit query(const tbl_rub3_extra_attr& table)
        : rub3_(add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, table.rub3_)),
          attr_tag_(add_column_scan<const char*, column_storage::grouped, 0x8000>(scan_, table.attr_tag_)),
          attr_name_(add_column_scan<const wchar_t*, column_storage::grouped, 0x8000>(scan_, table.attr_name_))
    {
    }

    bool set_row(std::uint32_t row) override { return scan_.set_row(row); }
    std::uint32_t rub3() override { return rub3_->value(); }
    const char* attr_tag() override { return attr_tag_->value(); }
    const wchar_t* attr_name() override { return attr_name_->value(); }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<unsigned int>* rub3_;
    qit_table_scan::data_field_base<const char*>* attr_tag_;
    qit_table_scan::data_field_base<const wchar_t*>* attr_name_;
};

tbl_rub3_extra_attr::tbl_rub3_extra_attr(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db), rub3_(open_field<srv_fld_data_file_gen>(blocks, "rub3")),
      attr_tag_(open_field<srv_fld_data_file_gen>(blocks, "attr_tag")),
      attr_name_(open_field<srv_fld_data_file_gen>(blocks, "attr_name"))
{
}

tbl_rub3_extra_attr::~tbl_rub3_extra_attr() = default;

std::unique_ptr<tbl_rub3_extra_attr::i_query> tbl_rub3_extra_attr::get_query() const
{
    return std::make_unique<query>(*this);
}

} // namespace VortData
