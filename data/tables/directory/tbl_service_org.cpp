#include "data/tables/directory/tbl_service_org.h"
#include "data/tables/directory/tbl_service_org_type.h"

#include "data/query/qit_table_idxfilter.h"
#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

const std::string tbl_service_org::name_ = "service_org";
const std::string tbl_service_org_type::name_ = "service_org_type";

class tbl_service_org::query : public tbl_service_org::i_query
{
public:
    explicit query(const tbl_service_org& table)
    {
        add_index_driver<column_storage::grouped, 0x4000>(scan_, table.map_oid_);
        type_ = add_column_scan<unsigned int, column_storage::grouped, 0x4000>(scan_, table.type_);
        org_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, table.org_);
        fil_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, table.fil_);
    }

    bool first(std::uint32_t map_oid) override { return scan_.find_value(map_oid); }
    std::uint32_t type() override { return type_->value(); }
    std::uint32_t org() override { return org_->value(); }
    std::uint32_t fil() override { return fil_->value(); }
    bool next() override { return scan_.next(1); }

private:
    qit_table_idxfilter scan_;
    qit_table_scan::data_field_base<unsigned int>* type_ = nullptr;
    qit_table_scan::data_field_base<unsigned int>* org_ = nullptr;
    qit_table_scan::data_field_base<unsigned int>* fil_ = nullptr;
};

tbl_service_org::tbl_service_org(const named_block_list& blocks, database&)
    : map_oid_(open_field<srv_ifld_data_file_gen>(blocks, "map_oid")),
      type_(open_field<srv_fld_data_file_gen>(blocks, "type")), org_(open_field<srv_fld_data_file_gen>(blocks, "org")),
      fil_(open_field<srv_fld_data_file_gen>(blocks, "fil"))
{
}

tbl_service_org::~tbl_service_org() = default;

std::unique_ptr<tbl_service_org::i_query> tbl_service_org::get_query() const
{
    return std::make_unique<query>(*this);
}

class tbl_service_org_type::query : public tbl_service_org_type::i_query
{
public:
    explicit query(const tbl_service_org_type& table)
        : name_(add_column_scan<const wchar_t*, column_storage::separate, 0x8000>(scan_, table.name_column_))
    {
    }

    bool set_row(std::uint32_t row) override { return scan_.set_row(row); }
    const wchar_t* name() override { return name_->value(); }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<const wchar_t*>* name_;
};

tbl_service_org_type::tbl_service_org_type(const named_block_list& blocks, database&)
    : name_column_(open_field<srv_fld_data_file_gen>(blocks, "name"))
{
}

tbl_service_org_type::~tbl_service_org_type() = default;

std::unique_ptr<tbl_service_org_type::i_query> tbl_service_org_type::get_query() const
{
    return std::make_unique<query>(*this);
}

} // namespace VortData
