#include "data/tables/address/tbl_city_type.h"

#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/columns/field_block.h"

namespace VortData {

namespace {

using name_column = column_reader<const wchar_t*, column_storage::separate, 0x10000>;

} // namespace

class tbl_city_type::query_city_type : public tbl_city_type::i_query
{
public:
    query_city_type(const srv_fld_data_file_gen& name, const srv_fld_data_file_gen& name_abbr)
        : name_(name), name_abbr_(name_abbr)
    {
    }

    std::wstring name(std::uint32_t row) override { return name_.text(row); }
    std::wstring name_abbr(std::uint32_t row) override { return name_abbr_.text(row); }

private:
    name_column name_;
    name_column name_abbr_;
};

const std::string tbl_city_type::name_ = "city_type";

bool tbl_city_type::check_prerequisites(const database&)
{
    return true;
}

tbl_city_type::tbl_city_type(const named_block_list& blocks, database&)
    : name_column_(open_field<srv_fld_data_file_gen>(blocks, "name")),
      name_abbr_(open_field<srv_fld_data_file_gen>(blocks, "name_abbr"))
{
}

tbl_city_type::~tbl_city_type() = default;

std::unique_ptr<tbl_city_type::i_query> tbl_city_type::get_city_type_query() const
{
    return std::make_unique<query_city_type>(name_column_, name_abbr_);
}

std::uint32_t tbl_city_type::row_count() const
{
    return field_value_count(name_column_);
}

} // namespace VortData
