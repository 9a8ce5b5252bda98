#include "data/tables/transport/tbl_ctr_route.h"

#include "data/query/qit_table_filter.h"
#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/tables/base/name_scan.h"

namespace VortData {

namespace {

using city_column = column_reader<unsigned int, column_storage::grouped, 0x4000>;
using type_column = column_reader<unsigned int, column_storage::grouped, 0x4000>;
using name_column = column_reader<const wchar_t*, column_storage::grouped, 0x8000>;
using icon_column = column_reader<unsigned int, column_storage::grouped, 0x4000>;
using color_column = column_reader<const wchar_t*, column_storage::grouped, 0x8000>;
using interval_column = column_reader<unsigned int, column_storage::separate, 0x4000>;

constexpr std::uint32_t unreadable_type = 0xFFFFFFFFu;

} // namespace

const std::string tbl_ctr_route::name_ = tbl_ctr_route::table_name();

const std::string& tbl_ctr_route::table_name()
{
    static const std::string name = "ctr_route";
    return name;
}

bool tbl_ctr_route::check_prerequisites(const database&)
{
    return true;
}

class tbl_ctr_route::query_info : public tbl_ctr_route::i_query_info
{
public:
    explicit query_info(const tbl_ctr_route& table)
        : city_names_(table.database_), name_(table.name_column_), city_(table.city_),
          type_(table.type_, unreadable_type), icon_(table.entr_info_icon_), color_(table.color_code_),
          interval_(table.interval_)
    {
    }

    const route_info& get_info(std::uint32_t row) override
    {
        info_ = route_info();
        info_.row = static_cast<std::int32_t>(row);
        if (!name_.seek(row))
            return info_;
        info_.name = non_null_text(name_.get()->value());
        info_.city = city_.at(row);
        info_.city_name = city_names_.shown_name(info_.city);
        return info_;
    }

    std::uint32_t get_type(std::uint32_t row) override { return type_.at(row); }
    std::uint32_t get_interval(std::uint32_t row) override { return interval_.at(row); }
    std::uint32_t get_entr_info_icon(std::uint32_t row) override { return icon_.at(row); }
    const wchar_t* get_color_code(std::uint32_t row) override { return non_null_text(color_.at(row)); }

private:
    transport_city_name city_names_;
    name_column name_;
    city_column city_;
    type_column type_;
    icon_column icon_;
    color_column color_;
    interval_column interval_;
    route_info info_;
};

tbl_ctr_route::tbl_ctr_route(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db), database_(&db), city_(open_field<srv_fld_data_file_gen>(blocks, "city")),
      type_(open_field<srv_fld_data_file_gen>(blocks, "type")),
      name_column_(open_field<srv_fld_data_file_gen>(blocks, "name")),
      entr_info_icon_(open_optional_field<srv_fld_data_file_gen>(blocks, "entr_info_icon")),
      color_code_(open_optional_field<srv_fld_data_file_gen>(blocks, "color_code")),
      interval_(open_optional_field<srv_fld_data_file_gen>(blocks, "interval"))
{
}

tbl_ctr_route::~tbl_ctr_route() = default;

std::unique_ptr<tbl_ctr_route::i_query_info> tbl_ctr_route::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

std::uint32_t tbl_ctr_route::row_count() const
{
    return field_value_count(city_);
}

std::wstring tbl_ctr_route::full_name(const route_info& info)
{
    return full_name_with_city(info);
}

bool tbl_ctr_route::has_route_of_type(std::uint32_t type) const
{
    qit_table_filter scan;
    scan.add_eq_filter(scan_reader<type_column>(type_), static_cast<int>(type));
    return scan.next_accepted(1);
}

int tbl_ctr_route::scan_by_name(const row_callback& callback, const wchar_t* text) const
{
    qit_table_filter scan;
    add_name_filter(scan, scan_reader<name_column>(name_column_), text, database_->language_operations());
    return walk_accepted(scan, [&](std::uint32_t row) { return callback(row); });
}

} // namespace VortData
