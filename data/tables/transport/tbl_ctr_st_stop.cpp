#include "data/tables/transport/tbl_ctr_st_stop.h"

#include "data/columns/column_reader.h"
#include "data/columns/field_block.h"

namespace VortData {

const std::string tbl_ctr_st_stop::name_ = tbl_ctr_st_stop::table_name();

const std::string& tbl_ctr_st_stop::table_name()
{
    static const std::string name = "ctr_st_stop";
    return name;
}

bool tbl_ctr_st_stop::check_prerequisites(const database&)
{
    return true;
}

class tbl_ctr_st_stop::query_info : public tbl_ctr_st_stop::i_query_info
{
public:
    explicit query_info(const tbl_ctr_st_stop& table)
        : station_(table.station_), layer_(table.layer_), oid_(table.oid_), elevated_(table.elevated_, true)
    {
    }

    row_range get_station_rows(std::uint32_t station) override { return find_value_run(station_.get(), station); }
    std::uint32_t get_station(std::uint32_t row) override { return station_.at(row); }
    std::uint32_t get_layer(std::uint32_t row) override { return layer_.at(row); }
    std::uint32_t get_oid(std::uint32_t row) override { return oid_.at(row); }
    bool get_elevated(std::uint32_t row) override { return elevated_.at(row); }

private:
    column_reader<unsigned int, column_storage::grouped, 0x4000, srv_ifld_data_file_gen> station_;
    column_reader<unsigned int, column_storage::grouped, 0x4000> layer_;
    column_reader<unsigned int, column_storage::separate, 0x2000> oid_;
    column_reader<bool, column_storage::grouped, 0x2000> elevated_;
};

tbl_ctr_st_stop::tbl_ctr_st_stop(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db), station_(open_field<srv_ifld_data_file_gen>(blocks, "station")),
      layer_(open_field<srv_fld_data_file_gen>(blocks, "layer")), oid_(open_field<srv_fld_data_file_gen>(blocks, "oid")),
      elevated_(open_optional_field<srv_fld_data_file_gen>(blocks, "elevated"))
{
}

tbl_ctr_st_stop::~tbl_ctr_st_stop() = default;

std::unique_ptr<tbl_ctr_st_stop::i_query_info> tbl_ctr_st_stop::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

} // namespace VortData
