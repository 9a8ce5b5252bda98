#include "data/tables/map/tbl_geo.h"

#include "data/columns/column_reader.h"
#include "data/columns/field_block.h"

namespace VortData {

namespace geo_names {
const char umlrpoif[] = "geo_umlrpoif";
const char umlrhous[] = "geo_umlrhous";
const char umlrroad[] = "geo_umlrroad";
const char umlrulic[] = "geo_umlrulic";
const char umlrostp[] = "geo_umlrostp";
const char umlrcity[] = "geo_umlrcity";
} // namespace geo_names

class tbl_geo::query_geo : public tbl_geo::i_query_geo
{
public:
    explicit query_geo(const tbl_geo& table) : map_oid_(table.map_oid_, 0u), uid_(table.get_uid_query()) {}

    std::uint32_t get_map_oid(std::uint32_t row) override { return map_oid_.at(row); }
    object_uid get_uid(std::uint32_t row) override
    {
        return map_oid_.seek(row) ? uid_->uid(row) : object_uid{};
    }

private:
    column_reader<unsigned int, column_storage::separate, 0x4000> map_oid_;
    std::unique_ptr<table_with_uid::i_query_uid> uid_;
};

class tbl_geo::query_map_oid : public tbl_geo::i_query_map_oid
{
public:
    explicit query_map_oid(const tbl_geo& table) : table_(&table) {}

    std::uint32_t get_map_oid(std::uint32_t row) override { return inner().get_map_oid(row); }
    object_uid get_uid(std::uint32_t row) override { return inner().get_uid(row); }
    const std::wstring& get_name() override { return name_; }

private:
    i_query_geo& inner()
    {
        if (!inner_)
            inner_ = table_->get_geo_query();
        return *inner_;
    }

    const tbl_geo* table_;
    const std::wstring name_;
    std::unique_ptr<i_query_geo> inner_;
};

tbl_geo::tbl_geo(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db), map_oid_(open_field<srv_fld_data_file_gen>(blocks, "map_oid"))
{
}

std::unique_ptr<tbl_geo::i_query_geo> tbl_geo::get_geo_query() const
{
    return std::make_unique<query_geo>(*this);
}

std::unique_ptr<tbl_geo::i_query_map_oid> tbl_geo::get_map_oid_query() const
{
    return std::make_unique<query_map_oid>(*this);
}

} // namespace VortData
