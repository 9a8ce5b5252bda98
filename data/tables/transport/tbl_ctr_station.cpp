#include "data/tables/transport/tbl_ctr_station.h"

#include "data/query/qit_table_filter.h"
#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/tables/base/name_scan.h"
#include "data/tables/transport/station_scan.h"
#include "data/tables/transport/tbl_ctr_station_alias.h"

namespace VortData {

namespace {

using type_column = column_reader<unsigned int, column_storage::grouped, 0x4000>;

} // namespace

const std::string tbl_ctr_station::name_ = tbl_ctr_station::table_name();

const std::string& tbl_ctr_station::table_name()
{
    static const std::string name = "ctr_station";
    return name;
}

bool tbl_ctr_station::check_prerequisites(const database&)
{
    return true;
}

class tbl_ctr_station::query_station : public tbl_ctr_station::i_query_station
{
public:
    explicit query_station(const tbl_ctr_station& table)
        : city_names_(table.database_), name_(table.name_field()), city_(table.city_), type_(table.type_),
          av_weight_(table.av_weight_), importance_(table.importance_)
    {
    }

    const wchar_t* get_name(std::uint32_t row) override { return name_.at(row); }

    const station_info& get_info(std::uint32_t row) override
    {
        info_ = station_info();
        info_.row = static_cast<std::int32_t>(row);
        const wchar_t* name = get_name(row);
        if (name == nullptr)
            return info_;
        info_.name = name;
        info_.city = city_.at(row);
        info_.city_name = city_names_.shown_name(info_.city);
        return info_;
    }

    std::uint32_t get_type(std::uint32_t row) override { return type_.at(row); }
    bool is_type_1(std::uint32_t row) override { return get_type(row) == 1; }
    std::uint32_t get_av_weight(std::uint32_t row) override { return av_weight_.at(row); }
    std::uint32_t get_importance(std::uint32_t row) override { return importance_.at(row); }

private:
    transport_city_name city_names_;
    column_reader<const wchar_t*, column_storage::separate, 0x10000> name_;
    column_reader<unsigned int, column_storage::grouped, 0x4000> city_;
    type_column type_;
    column_reader<unsigned int, column_storage::separate, 0x4000> av_weight_;
    column_reader<unsigned int, column_storage::grouped, 0x4000> importance_;
    station_info info_;
};

class tbl_ctr_station::query_scan_tr : public station_weight_query<tbl_ctr_station::i_query_scan_tr>
{
public:
    explicit query_scan_tr(const tbl_ctr_station& table) : station_weight_query(table.name_field(), table.av_weight_) {}

    bool first() override { return scan_.first(); }
};

class tbl_ctr_station::query_unisearch_fill : public station_fill_query<tbl_ctr_station::i_query_unisearch_fill>
{
public:
    query_unisearch_fill(const tbl_ctr_station& table, std::unique_ptr<srv_alias_table_impl::i_query> aliases)
        : station_fill_query(table.name_field(), table.importance_.get(), std::move(aliases))
    {
    }

    bool first() override { return scan_.first(); }
    const wchar_t* alias() override { return scan_.alias(); }
};

tbl_ctr_station::tbl_ctr_station(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db), database_(&db),
      av_weight_(open_field<srv_fld_data_file_gen>(blocks, "av_weight")),
      type_(open_field<srv_fld_data_file_gen>(blocks, "type")), city_(open_field<srv_fld_data_file_gen>(blocks, "city")),
      importance_(open_optional_field<srv_fld_data_file_gen>(blocks, "importance"))
{
}

tbl_ctr_station::~tbl_ctr_station() = default;

std::unique_ptr<tbl_ctr_station::i_query_station> tbl_ctr_station::get_station_query() const
{
    return std::make_unique<query_station>(*this);
}

std::unique_ptr<tbl_ctr_station::i_query_scan_tr> tbl_ctr_station::get_scan_tr_query() const
{
    return std::make_unique<query_scan_tr>(*this);
}

std::unique_ptr<tbl_ctr_station::i_query_unisearch_fill> tbl_ctr_station::get_unisearch_fill_query() const
{
    const tbl_ctr_station_alias* aliases = database_->get_table<tbl_ctr_station_alias>();
    return std::make_unique<query_unisearch_fill>(*this, aliases != nullptr ? aliases->get_query() : nullptr);
}

std::wstring tbl_ctr_station::full_name(const station_info& info)
{
    return full_name_with_city(info);
}

int tbl_ctr_station::scan_type_1_by_name(const station_callback& callback, const wchar_t* text) const
{
    return scan_type_by_name(1, callback, text);
}

int tbl_ctr_station::scan_type_2_by_name(const station_callback& callback, const wchar_t* text) const
{
    return scan_type_by_name(2, callback, text);
}

int tbl_ctr_station::scan_type_by_name(std::uint32_t type, const station_callback& callback, const wchar_t* text) const
{
    qit_table_filter scan;
    scan.add_eq_filter(scan_reader<type_column>(type_), static_cast<int>(type));
    qit_table_scan::data_field_base<const wchar_t*>* names = add_name_scan(scan, text);
    return walk_accepted(scan, [&](std::uint32_t row) { return callback(row, names->value()); });
}

} // namespace VortData
