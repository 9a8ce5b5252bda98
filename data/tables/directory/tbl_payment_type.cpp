#include "data/tables/directory/tbl_payment_type.h"

#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

namespace {
constexpr std::uint32_t cache_size = 0x8000;
}

class tbl_payment_type::query_payment_type : public tbl_payment_type::i_query_payment_type
{
public:
    query_payment_type(const srv_fld_data_file_gen& code, const srv_fld_data_file_gen& name)
        : code_(add_column_scan<const wchar_t*, column_storage::separate, cache_size>(scan_, code)),
          name_(add_column_scan<const wchar_t*, column_storage::separate, cache_size>(scan_, name))
    {
    }

    bool select(std::uint32_t row) override { return scan_.set_row(row); }
    bool next() override { return scan_.advance(1); }
    const wchar_t* get_code() override { return code_->value(); }
    const wchar_t* get_name() override { return name_->value(); }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<const wchar_t*>* code_;   // owned by scan_
    qit_table_scan::data_field_base<const wchar_t*>* name_;
};

const std::string tbl_payment_type::name_ = tbl_payment_type::table_name();

std::string tbl_payment_type::table_name()
{
    static const std::string name = "payment_type";
    return name;
}

tbl_payment_type::tbl_payment_type(const named_block_list& blocks, database&)
    : code_(open_field<srv_fld_data_file_gen>(blocks, "code")), name_column_(open_field<srv_fld_data_file_gen>(blocks, "name"))
{
}

tbl_payment_type::~tbl_payment_type() = default;

std::unique_ptr<tbl_payment_type::i_query_payment_type> tbl_payment_type::get_payment_type_query() const
{
    return std::make_unique<query_payment_type>(code_, name_column_);
}

} // namespace VortData
