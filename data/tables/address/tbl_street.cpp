#include "data/tables/address/tbl_street.h"

#include "data/query/qit_table_filter.h"
#include "data/columns/column_reader.h"
#include "data/columns/column_scan_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/tables/index/idx_map_to_street.h"
#include "data/tables/base/name_scan.h"
#include "data/tables/address/tbl_city.h"
#include "data/tables/address/tbl_street_alias.h"

#include <algorithm>

namespace VortData {

namespace {

// The street table's columns as its queries read them.
using name_column = column_reader<const wchar_t*, column_storage::separate, 65536>;
using city_column = column_reader<unsigned int, column_storage::grouped, 16384>;
using flag_column = column_reader<bool, column_storage::grouped, 8192>;
using inflected_column = column_reader<const wchar_t*, column_storage::grouped, 32768>;
using importance_column = column_reader<unsigned int, column_storage::grouped, 16384>;

using name_scan = qit_table_scan::data_field_base<const wchar_t*>;
using number_scan = qit_table_scan::data_field_base<unsigned int>;

} // namespace

namespace tbl_street_detail {

// What a street's full name is filled from: the scans of "name" and "city" (none without the
// city table) of one table scan, the city table's names and the city that texts leave out.
struct full_name_source
{
    name_scan* name = nullptr;
    number_scan* city = nullptr;
    std::unique_ptr<srv_dictionary_impl::i_query> city_names;
    std::uint32_t omitted_city = 0;

    // Takes the city names from `cities` (may be null).
    void take_city_names(tbl_city* cities)
    {
        if (cities == nullptr)
            return;
        city_names = cities->get_cached_query();
        if (city_names)
            omitted_city = static_cast<std::uint32_t>(cities->default_city_value());
    }

    // `target` becomes the street of the scan's current row.
    void fill(tbl_street::street_full_name& target) const
    {
        target.id = name->row();
        target.name.assign(non_null_text(name->value()));
        target.city = city != nullptr ? city->value() : 0;
        if (target.city == 0 || target.city == omitted_city || !city_names)
            target.city_name.clear();
        else
            target.city_name = city_names->name(target.city);
    }
};

} // namespace tbl_street_detail

namespace {

using tbl_street_detail::full_name_source;

// "name", then "city" when the city table gives its names: the columns of the row queries.
void add_full_name_columns(full_name_source& source, qit_table_scan& scan, database& db,
                           const srv_fld_data_file_gen& names, const srv_fld_data_file_gen& cities)
{
    source.name = scan.add_field_scan(scan_reader<name_column>(names));
    source.take_city_names(db.get_table<tbl_city>());
    if (source.city_names)
        source.city = scan.add_field_scan(scan_reader<city_column>(cities));
}

// The text forms share their shortcuts and differ in how they join both names.
std::wstring street_text(const tbl_street::street_full_name& street, bool caption)
{
    if (street.name == street.city_name || street.city_name.empty())
        return street.name;
    if (street.name.empty())
        return street.city_name;
    return caption ? street.name + L" (" + street.city_name + L")" : street.city_name + L", " + street.name;
}

} // namespace

std::wstring tbl_street::street_full_name::text() const
{
    return street_text(*this, false);
}

std::wstring tbl_street::street_full_name::caption() const
{
    return street_text(*this, true);
}

class tbl_street::query_street_name : public tbl_street::i_query_street_name
{
public:
    query_street_name(const tbl_street& table, database& db)
        : is_map_(table.is_map_),
          is_dir_(table.is_dir_),
          name_d_(table.name_d_),
          name_v_(table.name_v_),
          importance_(table.importance_)
    {
        add_full_name_columns(source_, scan_, db, table.name_column_, table.city_);
    }

    const street_full_name& street_name(std::uint32_t row) override
    {
        static const street_full_name empty_name;
        if (!scan_.set_row(row))
            return empty_name;
        source_.fill(current_);
        return current_;
    }

    bool is_map(std::uint32_t row) override { return is_map_.at(row); }
    bool is_dir(std::uint32_t row) override { return is_dir_.at(row); }
    std::wstring name_v(std::uint32_t row) override { return name_v_.text(row); }
    std::wstring name_d(std::uint32_t row) override { return name_d_.text(row); }
    std::uint32_t importance(std::uint32_t row) override { return importance_.at(row); }

private:
    street_full_name current_;
    qit_table_scan scan_;
    full_name_source source_;   // its scans are owned by scan_
    flag_column is_map_;
    flag_column is_dir_;
    inflected_column name_d_;
    inflected_column name_v_;
    importance_column importance_;
};

class tbl_street::query_city_index : public tbl_street::i_query_city_index
{
public:
    explicit query_city_index(const tbl_street& table) : city_(table.city_) {}

    std::uint32_t city(std::uint32_t row) override { return city_.at(row); }

private:
    city_column city_;
};

class tbl_street::query_unisearch_fill : public tbl_street::i_query_unisearch_fill
{
public:
    query_unisearch_fill(const tbl_street& table, database& db)
    {
        add_full_name_columns(source_, scan_, db, table.name_column_, table.city_);
        if (table.importance_)
            importance_ = scan_.add_field_scan(scan_reader<importance_column>(*table.importance_));
        if (const tbl_street_alias* aliases = db.get_table<tbl_street_alias>())
            aliases_ = aliases->get_query();
    }

    bool reset() override { return scan_.set_row(1); }
    bool next() override { return scan_.advance(1); }

    const street_full_name& current() override
    {
        if (scan_.row() != current_.id)
            source_.fill(current_);
        return current_;
    }

    std::uint32_t importance() override { return importance_ != nullptr ? importance_->value() : 0; }

    bool first_alias() override { return aliases_ && aliases_->first(scan_.row()); }
    bool next_alias() override { return aliases_->next(); }
    std::uint32_t alias_row() override { return aliases_->row(); }
    const wchar_t* alias_name() override { return aliases_->alias(); }

private:
    street_full_name current_;
    qit_table_scan scan_;
    full_name_source source_;             // its scans are owned by scan_
    number_scan* importance_ = nullptr;   // owned by scan_; null without the column
    std::unique_ptr<srv_alias_table_impl::i_query> aliases_;   // null without the alias table
};

const std::string& tbl_street::table_name()
{
    static const std::string name = "street";
    return name;
}

const std::string tbl_street::name_ = tbl_street::table_name();

bool tbl_street::check_prerequisites(const database& db)
{
    return db.has_tbl_city();
}

tbl_street::tbl_street(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db),
      database_(&db),
      city_(open_field<srv_fld_data_file_gen>(blocks, "city")),
      name_column_(open_field<srv_fld_data_file_gen>(blocks, "name")),
      is_map_(open_field<srv_fld_data_file_gen>(blocks, "is_map")),
      is_dir_(open_field<srv_fld_data_file_gen>(blocks, "is_dir")),
      importance_(open_optional_field<srv_fld_data_file_gen>(blocks, "importance")),
      name_d_(open_optional_field<srv_fld_data_file_gen>(blocks, "name_d")),
      name_v_(open_optional_field<srv_fld_data_file_gen>(blocks, "name_v"))
{
}

tbl_street::~tbl_street() = default;

std::unique_ptr<tbl_street::i_query_street_name> tbl_street::get_street_name_query() const
{
    return std::make_unique<query_street_name>(*this, *database_);
}

std::unique_ptr<tbl_street::i_query_city_index> tbl_street::get_city_index_query() const
{
    return std::make_unique<query_city_index>(*this);
}

std::unique_ptr<tbl_street::i_query_unisearch_fill> tbl_street::get_unisearch_fill_query() const
{
    return std::make_unique<query_unisearch_fill>(*this, *database_);
}

tbl_street::street_full_name tbl_street::street_of_map_object(std::uint32_t map_oid) const
{
    const idx_map_to_street* index = database_->get_table<idx_map_to_street>();
    if (index == nullptr)
        return street_full_name();
    const std::unique_ptr<std::vector<unsigned int>> streets = index->lookup_all(map_oid);
    if (!streets || streets->empty())
        return street_full_name();
    return get_street_name_query()->street_name(streets->front());
}

bool tbl_street::has_street_without_city() const
{
    std::call_once(street_without_city_once_, [this] {
        city_column::reader_type cities = scan_reader<city_column>(city_);
        for (bool found = cities.seek(1); found; found = cities.advance(std::max<std::uint32_t>(cities.run_length(), 1))) {
            if (cities.value() == 0) {
                street_without_city_ = true;
                break;
            }
        }
    });
    return street_without_city_;
}

std::uint32_t tbl_street::row_count() const
{
    return field_value_count(name_column_);
}

unsigned int tbl_street::get_streets(street_callback callback, const wchar_t* name, std::uint32_t city) const
{
    return scan_streets(callback, name, street_flag::none, city);
}

unsigned int tbl_street::get_dir_streets(street_callback callback, const wchar_t* name, std::uint32_t city) const
{
    return scan_streets(callback, name, street_flag::is_dir, city);
}

unsigned int tbl_street::get_map_streets(street_callback callback, const wchar_t* name, std::uint32_t city) const
{
    return scan_streets(callback, name, street_flag::is_map, city);
}

unsigned int tbl_street::scan_streets(const street_callback& callback, const wchar_t* name, street_flag flag,
                                      std::uint32_t city) const
{
    qit_table_filter scan;
    if (flag != street_flag::none)
        scan.add_flag_filter(scan_reader<flag_column>(flag == street_flag::is_dir ? is_dir_ : is_map_));
    full_name_source source;
    source.name = add_name_filter(scan, scan_reader<name_column>(name_column_), name, database_->language_operations());
    tbl_city* cities = database_->get_table<tbl_city>();
    if (cities != nullptr) {
        if (city == any_city)
            source.city = scan.add_field_scan(scan_reader<city_column>(city_));
        else
            source.city = scan.add_eq_filter(scan_reader<city_column>(city_), city);
    }
    unsigned int calls = 0;
    if (!scan.next_accepted(1))
        return calls;
    source.take_city_names(cities);
    street_full_name street;
    do {
        ++calls;
        source.fill(street);
        if (!callback(street))
            break;
    } while (scan.next(1));
    return calls;
}

} // namespace VortData
