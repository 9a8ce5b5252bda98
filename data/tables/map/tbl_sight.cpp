#include "data/tables/map/tbl_sight.h"
#include "data/tables/map/tbl_sight_alias.h"
#include "data/tables/map/tbl_sight_type.h"

#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

namespace {

const std::wstring& no_type_name()
{
    static const std::wstring empty;
    return empty;
}

// The cached name query of "sight_type"; null when the data file has no such table.
std::unique_ptr<srv_dictionary_impl::i_query> type_names(database& db)
{
    const tbl_sight_type* types = db.get_table<tbl_sight_type>();
    return types != nullptr ? types->get_cached_query() : nullptr;
}

} // namespace

const std::string tbl_sight::name_ = tbl_sight::table_name();
const std::string tbl_sight_type::name_ = tbl_sight_type::table_name();
const std::string tbl_sight_alias::name_ = tbl_sight_alias::table_name();

std::string tbl_sight::table_name()
{
    static const std::string name = "sight";
    return name;
}

std::string tbl_sight_type::table_name()
{
    static const std::string name = "sight_type";
    return name;
}

std::string tbl_sight_alias::table_name()
{
    static const std::string name = "sight_alias";
    return name;
}

class tbl_sight::query_sight : public tbl_sight::i_query_sight
{
public:
    query_sight(const tbl_sight& table, database& db)
        : name_(add_column_scan<const wchar_t*, column_storage::separate, 0x8000>(scan_, table.name_field())),
          map_oid_(add_column_scan<unsigned int, column_storage::separate, 0x2000>(scan_, table.map_oid_field())),
          map_oid_bld_(add_column_scan<unsigned int, column_storage::separate, 0x2000>(scan_, table.map_oid_bld_)),
          info_(add_column_scan<const wchar_t*, column_storage::separate, 0x8000>(scan_, table.info_)),
          type_(add_column_scan<unsigned int, column_storage::grouped, 0x4000>(scan_, table.type_)),
          type_names_(type_names(db))
    {
    }

    bool set_row(std::uint32_t row) override { return positioned_ = scan_.set_row(row); }
    const wchar_t* name() override { return name_->value(); }
    std::uint32_t map_oid() override { return map_oid_->value(); }
    std::uint32_t map_oid_bld() override { return map_oid_bld_->value(); }
    const wchar_t* info() override { return info_->value(); }
    const std::wstring& type_name() override
    {
        if (!type_names_ || !positioned_)
            return no_type_name();
        return type_names_->name(type_->value());
    }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<const wchar_t*>* name_;
    qit_table_scan::data_field_base<unsigned int>* map_oid_;
    qit_table_scan::data_field_base<unsigned int>* map_oid_bld_;
    qit_table_scan::data_field_base<const wchar_t*>* info_;
    qit_table_scan::data_field_base<unsigned int>* type_;
    std::unique_ptr<srv_dictionary_impl::i_query> type_names_;
    bool positioned_ = false;
};

class tbl_sight::query_sight_type : public tbl_sight::i_query_sight_type
{
public:
    query_sight_type(const tbl_sight& table, database& db)
        : type_(add_column_scan<unsigned int, column_storage::grouped, 0x4000>(scan_, table.type_)),
          type_names_(type_names(db))
    {
    }

    const std::wstring& type_name(std::uint32_t row) override
    {
        if (!type_names_ || !scan_.set_row(row))
            return no_type_name();
        return type_names_->name(type_->value());
    }

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<unsigned int>* type_;
    std::unique_ptr<srv_dictionary_impl::i_query> type_names_;
};

tbl_sight::tbl_sight(const named_block_list& blocks, database& db)
    : srv_map_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db),
      type_(open_field<srv_fld_data_file_gen>(blocks, "type")),
      map_oid_bld_(open_field<srv_fld_data_file_gen>(blocks, "map_oid_bld")),
      info_(open_field<srv_fld_data_file_gen>(blocks, "info")), database_(&db)
{
}

tbl_sight::~tbl_sight() = default;

std::unique_ptr<tbl_sight::i_query_sight> tbl_sight::get_sight_query() const
{
    return std::make_unique<query_sight>(*this, *database_);
}

std::unique_ptr<tbl_sight::i_query_sight_type> tbl_sight::get_sight_type_query() const
{
    return std::make_unique<query_sight_type>(*this, *database_);
}

tbl_sight_type::tbl_sight_type(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations())
{
}

tbl_sight_type::~tbl_sight_type() = default;

tbl_sight_alias::tbl_sight_alias(const named_block_list& blocks, database&) : srv_alias_table_impl(blocks, "sight") {}

tbl_sight_alias::~tbl_sight_alias() = default;

} // namespace VortData
