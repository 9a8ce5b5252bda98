#include "data/tables/map/named_map_object_table.h"

#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"
#include "data/tables/map/tbl_landmark.h"
#include "data/tables/map/tbl_parking.h"

namespace VortData {

const std::string tbl_landmark::name_ = "landmark";
const std::string tbl_parking::name_ = "parking";

class named_map_object_table::query : public named_map_object_table::i_query
{
public:
    explicit query(const named_map_object_table& table)
        : name_(add_column_scan<const wchar_t*, column_storage::separate, 0x8000>(scan_, table.name_column_)),
          map_oid_(add_column_scan<unsigned int, column_storage::separate, 0x2000>(scan_, table.map_oid_)),
          description_(add_column_scan<const wchar_t*, column_storage::separate, 0x8000>(scan_, table.description_))
    {
    }
    bool select_row(std::uint32_t row) override { return scan_.set_row(row); }
    const wchar_t* get_name() override { return name_->value(); }
    std::uint32_t get_map_oid() override { return map_oid_->value(); }
    const wchar_t* get_description() override { return description_->value(); }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<const wchar_t*>* name_;
    qit_table_scan::data_field_base<unsigned int>* map_oid_;
    qit_table_scan::data_field_base<const wchar_t*>* description_;
};

named_map_object_table::named_map_object_table(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db),
      name_column_(open_field<srv_fld_data_file_gen>(blocks, "name")),
      map_oid_(open_field<srv_fld_data_file_gen>(blocks, "map_oid")),
      description_(open_field<srv_fld_data_file_gen>(blocks, "description")),
      database_(&db)
{
}

std::unique_ptr<named_map_object_table::i_query> named_map_object_table::make_query() const
{
    return std::make_unique<query>(*this);
}

} // namespace VortData
