#include "data/tables/map/tbl_bld_info.h"
#include "data/tables/map/tbl_bld_name.h"
#include "data/tables/map/tbl_bld_purpose.h"
#include "data/tables/map/tbl_building.h"

#include "data/query/qit_index_lookup.h"
#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/tables/index/idx_map_to_building.h"
#include "data/columns/table_scan_columns.h"

#include <optional>

namespace VortData {

const std::string tbl_bld_info::name_ = "bld_info";
const std::string tbl_building::name_ = "building";
const std::string tbl_bld_name::name_ = "bld_name";
const std::string tbl_bld_purpose::name_ = "bld_purpose";

tbl_bld_name::tbl_bld_name(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations())
{
}

tbl_bld_purpose::tbl_bld_purpose(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations())
{
}

class tbl_bld_info::query_info : public tbl_bld_info::i_query_info
{
public:
    explicit query_info(const tbl_bld_info& table)
    {
        add_index_driver<column_storage::separate, 0x4000>(scan_, table.map_oid_);
        elev_min_ = add_column_scan<unsigned int, column_storage::grouped, 0x4000>(scan_, table.elev_min_);
        elev_add_ = add_column_scan<unsigned int, column_storage::grouped, 0x4000>(scan_, table.elev_add_);
        is_st_entrance_ = add_column_scan<bool, column_storage::grouped, 0x2000>(scan_, table.is_st_entrance_);
    }
    bool seek(std::uint32_t map_oid) override { return scan_.find_value(map_oid); }
    std::uint32_t elev_min() override { return elev_min_->value(); }
    std::uint32_t elev_max() override { return elev_min() + scan_value(elev_add_, 0u); }
    bool is_st_entrance() override { return scan_value(is_st_entrance_, false); }

private:
    qit_table_idxfilter scan_;
    qit_table_scan::data_field_base<unsigned int>* elev_min_;
    qit_table_scan::data_field_base<unsigned int>* elev_add_;
    qit_table_scan::data_field_base<bool>* is_st_entrance_;
};

tbl_bld_info::tbl_bld_info(const named_block_list& blocks, database&)
    : map_oid_(open_field<srv_ifld_data_file_gen>(blocks, "map_oid")),
      elev_min_(open_field<srv_fld_data_file_gen>(blocks, "elev_min")),
      elev_add_(open_optional_field<srv_fld_data_file_gen>(blocks, "elev_add")),
      is_st_entrance_(open_optional_field<srv_fld_data_file_gen>(blocks, "is_st_entrance"))
{
}

std::unique_ptr<tbl_bld_info::i_query_info> tbl_bld_info::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

namespace tbl_building_detail {

// A dictionary key column read through dictionary D, both opened on the first read.
template <class D>
class dictionary_text
{
public:
    const std::wstring& at(database& db, const srv_fld_data_file_gen& column, std::uint32_t row)
    {
        if (!keys_) {
            keys_.emplace(column, 0u);
            if (D* dictionary = db.get_table<D>())
                names_ = dictionary->get_cached_query();
        }
        const std::uint32_t key = keys_->at(row);
        if (!names_ || key == 0)
            return srv_dictionary_impl::empty_name();
        return names_->name(key);
    }

private:
    std::optional<column_reader<unsigned int, column_storage::separate, 0x4000>> keys_;
    std::unique_ptr<srv_dictionary_impl::i_query> names_;
};

} // namespace tbl_building_detail

namespace {

using tbl_building_detail::dictionary_text;

} // namespace

class tbl_building::query_building_info : public tbl_building::i_query_building_info
{
public:
    explicit query_building_info(const tbl_building& table)
        : table_(&table), post_index_(table.post_index_), link_(table.inet_providers_cmp_link_)
    {
    }

    std::uint32_t find_building(std::uint32_t map_oid) override
    {
        if (!lookup_) {
            idx_map_to_building* index = table_->database_->get_table<idx_map_to_building>();
            if (index == nullptr)
                return 0;
            lookup_.emplace(*index);
        }
        return lookup_->find(map_oid) ? lookup_->value() : 0;
    }
    const wchar_t* post_index(std::uint32_t row) override { return post_index_.at(row); }
    const std::wstring& name(std::uint32_t row) override
    {
        return name_.at(*table_->database_, table_->name_column_, row);
    }
    const std::wstring& purpose(std::uint32_t row) override
    {
        return purpose_.at(*table_->database_, table_->purpose_, row);
    }
    const wchar_t* inet_providers_cmp_link(std::uint32_t row) override { return link_.at(row); }

private:
    const tbl_building* table_;
    std::optional<qit_index_lookup> lookup_;
    column_reader<const wchar_t*, column_storage::grouped, 0x8000> post_index_;
    dictionary_text<tbl_bld_name> name_;
    dictionary_text<tbl_bld_purpose> purpose_;
    column_reader<const wchar_t*, column_storage::grouped, 0x8000> link_;
};

tbl_building::building_texts::building_texts(const tbl_building& table, std::uint32_t map_oid)
{
    const std::unique_ptr<i_query_building_info> query = table.get_building_info_query();
    const std::uint32_t row = query->find_building(map_oid);
    if (row == 0)
        return;
    if (const wchar_t* text = query->post_index(row))
        post_index = text;
    name = query->name(row);
    purpose = query->purpose(row);
    if (const wchar_t* text = query->inet_providers_cmp_link(row))
        link = text;
}

tbl_building::tbl_building(const named_block_list& blocks, database& db)
    : database_(&db),
      post_index_(open_field<srv_fld_data_file_gen>(blocks, "post_index")),
      purpose_(open_field<srv_fld_data_file_gen>(blocks, "purpose")),
      name_column_(open_field<srv_fld_data_file_gen>(blocks, "name")),
      inet_providers_cmp_link_(open_optional_field<srv_fld_data_file_gen>(blocks, "inet_providers_cmp_link"))
{
}

bool tbl_building::check_prerequisites(const database& db)
{
    return db.directory().find(idx_map_to_building::name_) != nullptr;
}

std::unique_ptr<tbl_building::i_query_building_info> tbl_building::get_building_info_query() const
{
    return std::make_unique<query_building_info>(*this);
}

} // namespace VortData
