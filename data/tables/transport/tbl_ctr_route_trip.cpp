#include "data/tables/transport/tbl_ctr_route_trip.h"

#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/columns/field_block.h"

namespace VortData {

namespace {

using route_column = column_reader<unsigned int, column_storage::grouped, 0x4000, srv_ifld_data_file_gen>;
using type_column = column_reader<unsigned int, column_storage::grouped, 0x4000>;
using name_column = column_reader<const wchar_t*, column_storage::grouped, 0x8000>;

} // namespace

const std::string tbl_ctr_route_trip::name_ = tbl_ctr_route_trip::table_name();

const std::string& tbl_ctr_route_trip::table_name()
{
    static const std::string name = "ctr_route_trip";
    return name;
}

bool tbl_ctr_route_trip::check_prerequisites(const database&)
{
    return true;
}

class tbl_ctr_route_trip::query_info : public tbl_ctr_route_trip::i_query_info
{
public:
    explicit query_info(const tbl_ctr_route_trip& table)
        : route_(table.route_), type_(table.type_), name_(table.name_column_)
    {
    }

    row_range get_trips_of_route(std::uint32_t route) override { return rows_of_value(route_.get(), route); }
    std::uint32_t get_route(std::uint32_t row) override { return route_.at(row); }
    std::uint32_t get_type(std::uint32_t row) override { return type_.at(row); }
    const wchar_t* get_name(std::uint32_t row) override { return non_null_text(name_.at(row)); }

private:
    route_column route_;
    type_column type_;
    name_column name_;
};

tbl_ctr_route_trip::tbl_ctr_route_trip(const named_block_list& blocks, database&)
    : route_(open_field<srv_ifld_data_file_gen>(blocks, "route")), type_(open_field<srv_fld_data_file_gen>(blocks, "type")),
      name_column_(open_optional_field<srv_fld_data_file_gen>(blocks, "name"))
{
}

tbl_ctr_route_trip::~tbl_ctr_route_trip() = default;

std::unique_ptr<tbl_ctr_route_trip::i_query_info> tbl_ctr_route_trip::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

std::uint32_t tbl_ctr_route_trip::row_count() const
{
    return field_value_count(type_);
}

} // namespace VortData
