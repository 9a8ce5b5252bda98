#include "data/tables/map/tbl_indoor_plan.h"

#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

const std::string tbl_indoor_plan::name_ = tbl_indoor_plan::table_name();

std::string tbl_indoor_plan::table_name()
{
    static const std::string name("indoor_plan");
    return name;
}

class tbl_indoor_plan::query_cardscan : public tbl_indoor_plan::i_query_cardscan
{
public:
    explicit query_cardscan(const tbl_indoor_plan& table)
    {
        building_ = add_index_driver<column_storage::grouped, 0x4000>(scan_, table.building_map_oid_);
        plan_id_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, table.plan_id_);
        name_ = add_column_scan<const wchar_t*, column_storage::separate, 0x8000>(scan_, table.name_column_);
        default_ = add_column_scan<bool, column_storage::separate, 0x2000>(scan_, table.default_);
    }

    bool select_row(std::uint32_t row) override { return scan_.goto_row(row); }
    bool select(std::uint32_t building_map_oid) override { return scan_.find_value(building_map_oid); }
    std::uint32_t get_building_map_oid() override { return building_->value(); }
    std::uint32_t get_plan_id() override { return plan_id_->value(); }
    const wchar_t* get_name() override { return name_->value(); }
    bool is_default() override { return default_->value(); }
    std::uint32_t current_row() override { return scan_.row(); }
    bool next() override { return scan_.next(1); }

private:
    qit_table_idxfilter scan_;
    qit_table_scan::data_field_base<unsigned int>* building_;
    qit_table_scan::data_field_base<unsigned int>* plan_id_;
    qit_table_scan::data_field_base<const wchar_t*>* name_;
    qit_table_scan::data_field_base<bool>* default_;
};

tbl_indoor_plan::tbl_indoor_plan(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db),
      building_map_oid_(open_field<srv_ifld_data_file_gen>(blocks, "building_map_oid")),
      plan_id_(open_field<srv_fld_data_file_gen>(blocks, "plan_id")),
      name_column_(open_field<srv_fld_data_file_gen>(blocks, "name")),
      default_(open_field<srv_fld_data_file_gen>(blocks, "default"))
{
}

std::unique_ptr<tbl_indoor_plan::i_query_cardscan> tbl_indoor_plan::get_cardscan_query() const
{
    return std::make_unique<query_cardscan>(*this);
}

} // namespace VortData
