#include "data/tables/transport/tbl_ctr_segment.h"

#include "data/columns/column_reader.h"
#include "data/columns/field_block.h"

namespace VortData {

const std::string tbl_ctr_segment::name_ = tbl_ctr_segment::table_name();

const std::string& tbl_ctr_segment::table_name()
{
    static const std::string name = "ctr_segment";
    return name;
}

bool tbl_ctr_segment::check_prerequisites(const database&)
{
    return true;
}

class tbl_ctr_segment::query_info : public tbl_ctr_segment::i_query_info
{
public:
    explicit query_info(const tbl_ctr_segment& table) : rt_stop_(table.rt_stop_), layer_(table.layer_), oid_(table.oid_) {}

    row_range get_segments_of_rt_stop(std::uint32_t rt_stop) override { return rows_of_value(rt_stop_.get(), rt_stop); }
    std::uint32_t get_layer(std::uint32_t row) override { return layer_.at(row); }
    std::uint32_t get_oid(std::uint32_t row) override { return oid_.at(row); }

private:
    column_reader<unsigned int, column_storage::grouped, 0x4000, srv_ifld_data_file_gen> rt_stop_;
    column_reader<unsigned int, column_storage::grouped, 0x4000> layer_;
    column_reader<unsigned int, column_storage::separate, 0x2000> oid_;
};

tbl_ctr_segment::tbl_ctr_segment(const named_block_list& blocks, database&)
    : rt_stop_(open_field<srv_ifld_data_file_gen>(blocks, "rt_stop")),
      layer_(open_field<srv_fld_data_file_gen>(blocks, "layer")), oid_(open_field<srv_fld_data_file_gen>(blocks, "oid"))
{
}

tbl_ctr_segment::~tbl_ctr_segment() = default;

std::unique_ptr<tbl_ctr_segment::i_query_info> tbl_ctr_segment::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

} // namespace VortData
