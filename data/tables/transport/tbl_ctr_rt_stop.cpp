#include "data/tables/transport/tbl_ctr_rt_stop.h"

#include "data/columns/column_reader.h"
#include "data/columns/field_block.h"
#include "data/columns/row_range.h"

namespace VortData {

namespace {

using trip_column = column_reader<unsigned int, column_storage::grouped, 0x4000, srv_ifld_data_file_gen>;
using value_column = column_reader<unsigned int, column_storage::separate, 0x4000>;

} // namespace

const std::string tbl_ctr_rt_stop::name_ = tbl_ctr_rt_stop::table_name();

const std::string& tbl_ctr_rt_stop::table_name()
{
    static const std::string name = "ctr_rt_stop";
    return name;
}

bool tbl_ctr_rt_stop::check_prerequisites(const database&)
{
    return true;
}

class tbl_ctr_rt_stop::query_info : public tbl_ctr_rt_stop::i_query_info
{
public:
    explicit query_info(const tbl_ctr_rt_stop& table)
        : trip_(table.rt_trip_), st_stop_(table.st_stop_), weight_(table.weight_), distance_(table.distance_)
    {
    }

    std::uint32_t get_trip(std::uint32_t row) override { return trip_.at(row); }
    std::uint32_t get_trip_length_at(std::uint32_t row) override { return run_at(row).count; }
    std::uint32_t get_trip_length(std::uint32_t trip) override { return run_of(trip).count; }
    std::uint32_t get_trip_first_at(std::uint32_t row) override { return run_at(row).first; }
    std::uint32_t get_trip_first(std::uint32_t trip) override { return run_of(trip).first; }
    std::uint32_t get_trip_last_at(std::uint32_t row) override { return last_of(run_at(row)); }
    std::uint32_t get_trip_last(std::uint32_t trip) override { return last_of(run_of(trip)); }
    std::uint32_t get_st_stop(std::uint32_t row) override { return st_stop_.at(row); }
    std::uint32_t get_weight(std::uint32_t row) override { return weight_.at(row); }
    std::uint32_t get_distance(std::uint32_t row) override { return distance_.at(row); }

private:
    // The whole run of the trip that holds `row`; {0, 0} when the row cannot be reached.
    row_range run_at(std::uint32_t row)
    {
        if (!trip_.seek(row))
            return {0, 0};
        const auto* reader = trip_.get();
        const std::uint32_t start = reader->run_start();
        return {start, reader->row() + reader->run_length() - start};
    }
    // The run of `trip`; {0, 0} when it has no stops.
    row_range run_of(std::uint32_t trip)
    {
        const row_range run = find_value_run(trip_.get(), trip);
        return run.count != 0 ? run : row_range{0, 0};
    }
    static std::uint32_t last_of(const row_range& run) { return run.count != 0 ? run.first + run.count - 1 : 0; }

    trip_column trip_;
    value_column st_stop_;
    value_column weight_;
    value_column distance_;
};

tbl_ctr_rt_stop::tbl_ctr_rt_stop(const named_block_list& blocks, database&)
    : rt_trip_(open_field<srv_ifld_data_file_gen>(blocks, "rt_trip")),
      st_stop_(open_field<srv_fld_data_file_gen>(blocks, "st_stop")),
      weight_(open_field<srv_fld_data_file_gen>(blocks, "weight")),
      distance_(open_optional_field<srv_fld_data_file_gen>(blocks, "distance"))
{
}

tbl_ctr_rt_stop::~tbl_ctr_rt_stop() = default;

std::unique_ptr<tbl_ctr_rt_stop::i_query_info> tbl_ctr_rt_stop::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

} // namespace VortData
