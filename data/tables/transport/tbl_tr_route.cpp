#include "data/tables/transport/tbl_tr_route.h"

#include "data/query/qit_index_lookup.h"
#include "data/query/qit_table_filter.h"
#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/tables/index/idx_mapbay_to_route.h"
#include "data/tables/index/idx_station_to_map.h"
#include "data/tables/base/name_scan.h"
#include "data/columns/table_scan_columns.h"
#include "data/tables/transport/tbl_station_name.h"

#include <algorithm>

namespace VortData {

namespace {

using name_column = column_reader<const wchar_t*, column_storage::grouped, 0x8000>;
using type_column = column_reader<unsigned int, column_storage::grouped, 0x4000>;
using station_column = column_reader<unsigned int, column_storage::separate, 0x4000>;

} // namespace

namespace tbl_tr_route_detail {

// The four columns of a route, moved together by one table scan.
struct route_columns
{
    route_columns(const srv_fld_data_file_gen& name_field, const srv_fld_data_file_gen& type_field,
                  const srv_fld_data_file_gen& first_field, const srv_fld_data_file_gen& last_field, bool type_first)
    {
        if (type_first)
            type = add(type_field);
        name = scan.add_field_scan(scan_reader<name_column>(name_field));
        if (!type_first)
            type = add(type_field);
        first = scan.add_field_scan(scan_reader<station_column>(first_field));
        last = scan.add_field_scan(scan_reader<station_column>(last_field));
    }

    qit_table_scan::data_field_base<unsigned int>* add(const srv_fld_data_file_gen& type_field)
    {
        return scan.add_field_scan(scan_reader<type_column>(type_field));
    }

    qit_table_scan scan;
    qit_table_scan::data_field_base<const wchar_t*>* name = nullptr;
    qit_table_scan::data_field_base<unsigned int>* type = nullptr;
    qit_table_scan::data_field_base<unsigned int>* first = nullptr;
    qit_table_scan::data_field_base<unsigned int>* last = nullptr;
};

} // namespace tbl_tr_route_detail

namespace {

using tbl_tr_route_detail::route_columns;

std::uint32_t size_of(const tbl_tr_route::route_list& routes)
{
    return routes ? std::uint32_t(routes->size()) : 0;
}

} // namespace

const std::string tbl_tr_route::name_ = tbl_tr_route::table_name();

const std::string& tbl_tr_route::table_name()
{
    static const std::string name = "tr_route";
    return name;
}

bool tbl_tr_route::check_prerequisites(const database&)
{
    return true;
}

// Answers nothing (null, 0, "") until a select has succeeded.
class tbl_tr_route::query_route_info : public tbl_tr_route::i_query_route_info
{
public:
    explicit query_route_info(const tbl_tr_route& table)
        : columns_(table.name_column_, table.type_, table.first_, table.last_, false)
    {
        if (const tbl_station_name* stations = table.database_->get_table<tbl_station_name>())
            station_names_ = stations->get_cached_query();
    }

    bool select(std::uint32_t row) override { return selected_ = columns_.scan.set_row(row); }
    const wchar_t* name() override { return selected_ ? columns_.name->value() : nullptr; }
    std::uint32_t type() override { return selected_ ? columns_.type->value() : 0; }
    std::uint32_t first() override { return selected_ ? columns_.first->value() : 0; }
    std::wstring first_name() override { return station_name(first()); }
    std::uint32_t last() override { return selected_ ? columns_.last->value() : 0; }
    std::wstring last_name() override { return station_name(last()); }

private:
    std::wstring station_name(std::uint32_t row)
    {
        return station_names_ ? station_names_->name(row) : std::wstring();
    }

    route_columns columns_;
    std::unique_ptr<srv_dictionary_impl::i_query> station_names_;
    bool selected_ = false;
};

class tbl_tr_route::query_scan_tr : public tbl_tr_route::i_query_scan_tr
{
public:
    explicit query_scan_tr(const tbl_tr_route& table)
        : columns_(table.name_column_, table.type_, table.first_, table.last_, true)
    {
    }

    bool reset() override { return columns_.scan.set_row(1); }
    std::uint32_t row() override { return columns_.scan.row(); }
    bool next() override { return columns_.scan.advance(1); }
    const wchar_t* name() override { return columns_.name->value(); }
    std::uint32_t type() override { return columns_.type->value(); }
    std::uint32_t first() override { return columns_.first->value(); }
    std::uint32_t last() override { return columns_.last->value(); }

private:
    route_columns columns_;
};

tbl_tr_route::tbl_tr_route(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db), database_(&db), name_column_(open_field<srv_fld_data_file_gen>(blocks, "name")),
      type_(open_field<srv_fld_data_file_gen>(blocks, "type")), first_(open_field<srv_fld_data_file_gen>(blocks, "first")),
      last_(open_field<srv_fld_data_file_gen>(blocks, "last"))
{
}

tbl_tr_route::~tbl_tr_route() = default;

std::unique_ptr<tbl_tr_route::i_query_route_info> tbl_tr_route::get_route_info_query() const
{
    return std::make_unique<query_route_info>(*this);
}

std::unique_ptr<tbl_tr_route::i_query_scan_tr> tbl_tr_route::get_scan_tr_query() const
{
    return std::make_unique<query_scan_tr>(*this);
}

std::uint32_t tbl_tr_route::row_count() const
{
    return field_value_count(type_);
}

std::uint32_t tbl_tr_route::get_routes(const route_callback& callback, const wchar_t* name) const
{
    qit_table_filter scan;
    qit_table_scan::data_field_base<const wchar_t*>* names =
        add_name_filter(scan, scan_reader<name_column>(name_column_), name, database_->language_operations());
    qit_table_scan::data_field_base<unsigned int>* types = scan.add_field_scan(scan_reader<type_column>(type_));
    return walk_accepted(scan, [&](std::uint32_t row) { return callback(row, names->value(), types->value()); });
}

std::uint32_t tbl_tr_route::get_route(route_callback callback, std::uint32_t row) const
{
    return walk_listed(callback, std::make_unique<std::vector<unsigned int>>(1, row));
}

std::uint32_t tbl_tr_route::walk_listed(const route_callback& callback, const route_list& rows) const
{
    if (!rows || rows->empty())
        return 0;
    qit_table_scan scan;
    qit_table_scan::data_field_base<const wchar_t*>* names = scan.add_field_scan(scan_reader<name_column>(name_column_));
    qit_table_scan::data_field_base<unsigned int>* types = scan.add_field_scan(scan_reader<type_column>(type_));
    std::uint32_t count = 0;
    for (const unsigned int row : *rows) {
        if (!scan.set_row(row))
            continue;
        ++count;
        if (!callback(row, names->value(), types->value()))
            break;
    }
    return count;
}

tbl_tr_route::route_list tbl_tr_route::routes_of_mapbay(std::uint32_t mapbay) const
{
    const idx_mapbay_to_route* index = database_->get_table<idx_mapbay_to_route>();
    if (index == nullptr)
        return nullptr;
    route_list routes = index->lookup_all(mapbay);
    if (routes)
        routes->erase(std::unique(routes->begin(), routes->end()), routes->end());
    return routes;
}

std::uint32_t tbl_tr_route::mapbay_route_count(std::uint32_t mapbay) const
{
    return size_of(routes_of_mapbay(mapbay));
}

std::uint32_t tbl_tr_route::get_mapbay_routes(route_callback callback, std::uint32_t mapbay) const
{
    return walk_listed(callback, routes_of_mapbay(mapbay));
}

tbl_tr_route::route_list tbl_tr_route::routes_of_station(std::uint32_t station) const
{
    const idx_station_to_map* bays_of_station = database_->get_table<idx_station_to_map>();
    const idx_mapbay_to_route* routes_of_bay = database_->get_table<idx_mapbay_to_route>();
    if (bays_of_station == nullptr || routes_of_bay == nullptr)
        return nullptr;
    const route_list bays = bays_of_station->lookup_all(station);
    if (!bays || bays->empty())
        return nullptr;
    route_list routes = std::make_unique<std::vector<unsigned int>>();
    qit_index_lookup lookup(*routes_of_bay);
    for (const unsigned int bay : *bays) {
        const std::size_t before = routes->size();
        for (bool found = lookup.find(bay); found; found = lookup.next())
            routes->push_back(lookup.value());
        std::inplace_merge(routes->begin(), routes->begin() + std::ptrdiff_t(before), routes->end());
        routes->erase(std::unique(routes->begin(), routes->end()), routes->end());
    }
    return routes;
}

std::uint32_t tbl_tr_route::station_route_count(std::uint32_t station) const
{
    return size_of(routes_of_station(station));
}

std::uint32_t tbl_tr_route::get_station_routes(route_callback callback, std::uint32_t station) const
{
    return walk_listed(callback, routes_of_station(station));
}

} // namespace VortData
