#include "data/tables/map/tbl_poi.h"

#include "data/query/qit_table_scan.h"
#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/columns/field_block.h"

namespace VortData {

namespace {

using map_oid_column = column_reader<unsigned int, column_storage::separate, 8192>;
using tag_column = column_reader<const wchar_t*, column_storage::separate, 32768>;

} // namespace

const std::string tbl_poi::name_ = "poi";

const std::string& tbl_poi::table_name()
{
    return name_;
}

tbl_poi::tbl_poi(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db),
      building_map_oid_(open_field<srv_fld_data_file_gen>(blocks, "building_map_oid")),
      map_oid_(open_field<srv_fld_data_file_gen>(blocks, "map_oid")),
      tag_(open_field<srv_fld_data_file_gen>(blocks, "tag")),
      database_(&db)
{
}

tbl_poi::~tbl_poi() = default;

class tbl_poi::query : public tbl_poi::i_query
{
public:
    explicit query(const tbl_poi& table)
        : building_map_oid_(scan_.add_field_scan(scan_reader<map_oid_column>(table.building_map_oid_))),
          map_oid_(scan_.add_field_scan(scan_reader<map_oid_column>(table.map_oid_))),
          tag_(scan_.add_field_scan(scan_reader<tag_column>(table.tag_)))
    {
    }

    bool set_row(std::uint32_t row) override { return scan_.set_row(row); }
    unsigned int building_map_oid() override { return building_map_oid_->value(); }
    unsigned int map_oid() override { return map_oid_->value(); }
    const wchar_t* tag() override { return non_null_text(tag_->value()); }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<unsigned int>* building_map_oid_;   // owned by scan_
    qit_table_scan::data_field_base<unsigned int>* map_oid_;            // owned by scan_
    qit_table_scan::data_field_base<const wchar_t*>* tag_;              // owned by scan_
};

std::unique_ptr<tbl_poi::i_query> tbl_poi::get_query() const
{
    return std::make_unique<query>(*this);
}

} // namespace VortData
