#include "data/tables/address/tbl_building_address.h"

#include "data/columns/column_reader.h"
#include "data/columns/keyed_link_rows.h"
#include "data/columns/field_block.h"

namespace VortData {

namespace {

constexpr std::uint32_t cache_size = 0x4000;
using map_oid_column = column_reader<unsigned int, column_storage::grouped, cache_size, srv_ifld_data_file_gen>;
using address_column = column_reader<unsigned int, column_storage::separate, cache_size>;

} // namespace

class tbl_building_address::query : public tbl_building_address::i_query
{
public:
    query(const srv_ifld_data_file_gen& map_oid, const srv_fld_data_file_gen& address) : rows_(map_oid, address) {}

    bool find(std::uint32_t map_oid) override { return rows_.select(map_oid); }
    unsigned int count() override { return rows_.count(); }
    unsigned int address_elem() override { return rows_.value(); }
    bool next() override { return rows_.next(); }

private:
    keyed_link_rows<cache_size> rows_;
};

class tbl_building_address::query_scan : public tbl_building_address::i_query_scan
{
public:
    query_scan(const srv_ifld_data_file_gen& map_oid, const srv_fld_data_file_gen& address)
        : map_oid_(map_oid), address_(address)
    {
    }

    unsigned int map_oid_at(std::uint32_t row) override { return map_oid_.at(row); }
    unsigned int address_at(std::uint32_t row) override { return address_.at(row); }

private:
    map_oid_column map_oid_;
    address_column address_;
};

const std::string& tbl_building_address::table_name()
{
    static const std::string name = "building_address";
    return name;
}

const std::string tbl_building_address::name_ = tbl_building_address::table_name();

bool tbl_building_address::check_prerequisites(const database&)
{
    return true;
}

tbl_building_address::tbl_building_address(const named_block_list& blocks, database&)
    : map_oid_(open_field<srv_ifld_data_file_gen>(blocks, "map_oid")),
      address_(open_field<srv_fld_data_file_gen>(blocks, "address"))
{
}

tbl_building_address::~tbl_building_address() = default;

std::unique_ptr<tbl_building_address::i_query> tbl_building_address::get_query() const
{
    return std::make_unique<query>(map_oid_, address_);
}

std::unique_ptr<tbl_building_address::i_query_scan> tbl_building_address::get_scan_query() const
{
    return std::make_unique<query_scan>(map_oid_, address_);
}

} // namespace VortData
