#include "data/tables/transport/tbl_ctr_keystop.h"

#include "data/columns/column_reader.h"
#include "data/columns/field_block.h"

namespace VortData {

const std::string tbl_ctr_keystop::name_ = tbl_ctr_keystop::table_name();

const std::string& tbl_ctr_keystop::table_name()
{
    static const std::string name = "ctr_keystop";
    return name;
}

bool tbl_ctr_keystop::check_prerequisites(const database&)
{
    return true;
}

// Every reader is made with the query, as the key-stop list reads all of them at once.
class tbl_ctr_keystop::query_info : public tbl_ctr_keystop::i_query_info
{
public:
    explicit query_info(const tbl_ctr_keystop& table) : route_(table.route_), station_(table.station_), bold_(table.bold_)
    {
        route_.get();
        station_.get();
        bold_.get();
    }

    route_rows rows(std::uint32_t route) override { return rows_of_value(route_.get(), route); }
    std::uint32_t station(std::uint32_t row) override { return station_.at(row); }
    bool bold(std::uint32_t row) override { return bold_.at(row); }

private:
    column_reader<unsigned int, column_storage::grouped, 0x4000, srv_ifld_data_file_gen> route_;
    column_reader<unsigned int, column_storage::separate, 0x4000> station_;
    column_reader<bool, column_storage::separate, 0x2000> bold_;
};

tbl_ctr_keystop::tbl_ctr_keystop(const named_block_list& blocks, database&)
    : route_(open_field<srv_ifld_data_file_gen>(blocks, "route")),
      station_(open_field<srv_fld_data_file_gen>(blocks, "station")),
      bold_(open_optional_field<srv_fld_data_file_gen>(blocks, "bold"))
{
}

tbl_ctr_keystop::~tbl_ctr_keystop() = default;

std::unique_ptr<tbl_ctr_keystop::i_query_info> tbl_ctr_keystop::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

} // namespace VortData
