#include "data/tables/transport/tbl_station_name.h"

#include "data/query/qit_table_filter.h"
#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/tables/base/name_scan.h"
#include "data/tables/transport/station_scan.h"
#include "data/tables/transport/tbl_station_alias.h"

namespace VortData {

namespace {

using metro_column = column_reader<bool, column_storage::grouped, 0x2000>;

} // namespace

const std::string tbl_station_name::name_ = tbl_station_name::table_name();

const std::string& tbl_station_name::table_name()
{
    static const std::string name = "station_name";
    return name;
}

bool tbl_station_name::check_prerequisites(const database&)
{
    return true;
}

class tbl_station_name::query_station : public tbl_station_name::i_query_station
{
public:
    explicit query_station(const tbl_station_name& table)
        : name_(table.name_field()), is_metro_(table.is_metro_), av_weight_(table.av_weight_),
          importance_(table.importance_)
    {
    }

    const wchar_t* name(std::uint32_t row) override { return non_null_text(name_.at(row)); }
    bool is_metro(std::uint32_t row) override { return is_metro_.at(row); }
    std::uint32_t av_weight(std::uint32_t row) override { return av_weight_.at(row); }
    std::uint32_t importance(std::uint32_t row) override { return importance_.at(row); }

private:
    column_reader<const wchar_t*, column_storage::separate, 0x10000> name_;
    metro_column is_metro_;
    column_reader<unsigned int, column_storage::separate, 0x4000> av_weight_;
    column_reader<unsigned int, column_storage::grouped, 0x4000> importance_;
};

class tbl_station_name::query_scan_tr : public station_weight_query<tbl_station_name::i_query_scan_tr>
{
public:
    explicit query_scan_tr(const tbl_station_name& table) : station_weight_query(table.name_field(), table.av_weight_) {}

    bool reset() override { return scan_.first(); }
};

class tbl_station_name::query_unisearch_fill : public station_fill_query<tbl_station_name::i_query_unisearch_fill>
{
public:
    query_unisearch_fill(const tbl_station_name& table, std::unique_ptr<srv_alias_table_impl::i_query> aliases)
        : station_fill_query(table.name_field(), table.importance_.get(), std::move(aliases))
    {
    }

    bool reset() override { return scan_.first(); }
    const wchar_t* alias_name() override { return scan_.alias(); }
};

tbl_station_name::tbl_station_name(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db), database_(&db),
      is_metro_(open_field<srv_fld_data_file_gen>(blocks, "is_metro")),
      av_weight_(open_field<srv_fld_data_file_gen>(blocks, "av_weight")),
      importance_(open_optional_field<srv_fld_data_file_gen>(blocks, "importance"))
{
}

tbl_station_name::~tbl_station_name() = default;

std::unique_ptr<tbl_station_name::i_query_station> tbl_station_name::get_station_query() const
{
    return std::make_unique<query_station>(*this);
}

std::unique_ptr<tbl_station_name::i_query_scan_tr> tbl_station_name::get_scan_tr_query() const
{
    return std::make_unique<query_scan_tr>(*this);
}

std::unique_ptr<tbl_station_name::i_query_unisearch_fill> tbl_station_name::get_unisearch_fill_query() const
{
    const tbl_station_alias* aliases = database_->get_table<tbl_station_alias>();
    return std::make_unique<query_unisearch_fill>(*this, aliases != nullptr ? aliases->get_query() : nullptr);
}

std::uint32_t tbl_station_name::size() const
{
    return field_value_count(name_field());
}

std::uint32_t tbl_station_name::scan_metro_stations(const station_callback& callback, const wchar_t* text) const
{
    qit_table_filter scan;
    scan.add_flag_filter(scan_reader<metro_column>(is_metro_));
    qit_table_scan::data_field_base<const wchar_t*>* names = add_name_scan(scan, text);
    return walk_accepted(scan, [&](std::uint32_t row) { return callback(row, names->value()); });
}

} // namespace VortData
