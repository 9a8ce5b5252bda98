#include "data/tables/address/tbl_district.h"

#include "data/langservice/LangServiceOp.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"
#include "data/tables/address/tbl_city.h"

namespace VortData {

namespace {

constexpr std::uint32_t name_cache = 0x10000;
constexpr std::uint32_t city_cache = 0x4000;

// `first` alone when `second` is empty, `second` alone when `first` is; else first+open+second+close.
std::wstring join_names(const std::wstring& first, const std::wstring& second, const wchar_t* open, const wchar_t* close)
{
    if (second.empty())
        return first;
    if (first.empty())
        return second;
    return first + open + second + close;
}

} // namespace

std::wstring tbl_district::district_full_name::text_city_first() const
{
    if (city_name.empty())
        return district_name;
    return join_names(city_name, district_name, L", ", L"");
}

std::wstring tbl_district::district_full_name::text_district_first() const
{
    return join_names(district_name, city_name, L" (", L")");
}

class tbl_district::query_full_district_name : public tbl_district::i_query_full_district_name
{
public:
    explicit query_full_district_name(const tbl_district& table)
        : table_(&table),
          name_(add_column_scan<const wchar_t*, column_storage::separate, name_cache>(scan_, table.own_name_field()))
    {
        const tbl_city* cities = table.owner().get_table<tbl_city>();
        if (cities == nullptr)
            return;
        if (table.city_field() != nullptr) {
            city_names_ = cities->get_cached_query();
            city_ = add_column_scan<unsigned int, column_storage::grouped, city_cache>(scan_, table.city_field());
        }
        default_city_ = cities->default_city_value();
    }

    const district_full_name& full_district_name(std::uint32_t row) override
    {
        static const district_full_name empty_name;
        if (!scan_.set_row(row))
            return empty_name;
        result_ = district_full_name();
        result_.district = row;
        result_.district_name = non_null_text(name_->value());
        if (city_ != nullptr) {
            result_.city = city_->value();
            if (result_.city != 0 && std::int64_t(result_.city) != default_city_)
                result_.city_name = city_names_->name(result_.city);
        }
        if (!result_.district_name.empty() && !result_.city_name.empty() &&
            table_->owner().language_operations()->Compare(result_.district_name, result_.city_name) == 0)
            result_.city_name.clear();
        return result_;
    }

private:
    const tbl_district* table_;
    qit_table_scan scan_;
    qit_table_scan::data_field_base<const wchar_t*>* name_;          // owned by scan_
    qit_table_scan::data_field_base<unsigned int>* city_ = nullptr;   // owned by scan_; null: no cities
    std::unique_ptr<srv_dictionary_impl::i_query> city_names_;
    std::int64_t default_city_ = -1;
    district_full_name result_;
};

class tbl_district::query_district : public tbl_district::i_query_district
{
public:
    explicit query_district(const tbl_district& table) : table_(&table) {}

    const district_full_name& full_district_name(std::uint32_t row) override
    {
        if (!full_name_)
            full_name_ = table_->get_full_district_name_query();
        return full_name_->full_district_name(row);
    }
    const std::wstring& name(std::uint32_t row) override { return map_query().name(row); }
    std::uint32_t map_oid(std::uint32_t row) override { return map_query().map_oid(row); }

private:
    srv_map_dictionary_impl::i_query_map_oid& map_query()
    {
        if (!map_oid_)
            map_oid_ = table_->get_map_oid_query();
        return *map_oid_;
    }

    const tbl_district* table_;
    std::unique_ptr<i_query_full_district_name> full_name_;          // made on first use
    std::unique_ptr<srv_map_dictionary_impl::i_query_map_oid> map_oid_;
};

const std::string tbl_district::name_ = tbl_district::table_name();

std::string tbl_district::table_name()
{
    static const std::string name = "district";
    return name;
}

tbl_district::tbl_district(const named_block_list& blocks, database& db)
    : srv_map_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db),
      own_name_(open_field<srv_fld_data_file_gen>(blocks, "name")), database_(&db),
      city_(open_optional_field<srv_fld_data_file_gen>(blocks, "city"))
{
}

tbl_district::~tbl_district() = default;

std::unique_ptr<tbl_district::i_query_district> tbl_district::get_district_query() const
{
    return std::make_unique<query_district>(*this);
}

std::unique_ptr<tbl_district::i_query_full_district_name> tbl_district::get_full_district_name_query() const
{
    return std::make_unique<query_full_district_name>(*this);
}

} // namespace VortData
