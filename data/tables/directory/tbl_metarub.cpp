#include "data/tables/directory/tbl_metarub.h"
#include "data/tables/directory/tbl_metarub_org.h"

#include "data/columns/column_reader.h"
#include "data/columns/table_scan_columns.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/keyed_rows.h"

namespace VortData {

const std::string tbl_metarub::name_ = tbl_metarub::table_name();

std::string tbl_metarub::table_name()
{
    static const std::string name = "metarub";
    return name;
}

class tbl_metarub::query_metarub : public tbl_metarub::i_query_metarub
{
public:
    explicit query_metarub(const tbl_metarub& table)
        : name_(table.name_field()), tag_(table.tag_), ads_distance_limit_(table.ads_distance_limit_)
    {
    }

    std::wstring get_name(std::uint32_t row) override { return name_.text(row); }
    std::wstring get_tag(std::uint32_t row) override { return tag_.text(row); }
    std::uint32_t get_ads_distance_limit(std::uint32_t row) override { return ads_distance_limit_.at(row); }

private:
    column_reader<const wchar_t*, column_storage::separate, 0x10000> name_;
    column_reader<const wchar_t*, column_storage::separate, 0x8000> tag_;
    column_reader<unsigned int, column_storage::separate, 0x4000> ads_distance_limit_;
};

tbl_metarub::tbl_metarub(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db),
      tag_(open_optional_field<srv_fld_data_file_gen>(blocks, "tag")),
      ads_distance_limit_(open_optional_field<srv_fld_data_file_gen>(blocks, "ads_distance_limit"))
{
}

tbl_metarub::~tbl_metarub() = default;

std::unique_ptr<tbl_metarub::i_query_metarub> tbl_metarub::get_metarub_query() const
{
    return std::make_unique<query_metarub>(*this);
}

const std::string tbl_metarub_org::name_ = tbl_metarub_org::table_name();

std::string tbl_metarub_org::table_name()
{
    static const std::string name = "metarub_org";
    return name;
}

class tbl_metarub_org::query_metarub_org : public tbl_metarub_org::i_query_metarub_org
{
public:
    // Both columns are present.
    query_metarub_org(const srv_ifld_data_file_gen& metarub, const srv_fld_data_file_gen& org) : rows_(metarub)
    {
        org_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(rows_.scan(), org);
    }

    bool select(std::uint32_t metarub) override { return selected_ = rows_.select(metarub); }
    std::uint32_t get_org() override { return selected_ ? org_->value() : 0; }
    bool next() override { return selected_ = selected_ && rows_.next(); }

private:
    keyed_rows<column_storage::grouped, 0x4000> rows_;
    qit_table_scan::data_field_base<unsigned int>* org_ = nullptr;
    bool selected_ = false;
};

// A table lacking a column: no metarubric has rows.
class query_metarub_org_empty : public tbl_metarub_org::i_query_metarub_org
{
public:
    bool select(std::uint32_t) override { return false; }
    std::uint32_t get_org() override { return 0; }
    bool next() override { return false; }
};

tbl_metarub_org::tbl_metarub_org(const named_block_list& blocks, database&)
    : metarub_(open_optional_field<srv_ifld_data_file_gen>(blocks, "metarub")),
      org_(open_optional_field<srv_fld_data_file_gen>(blocks, "org"))
{
}

tbl_metarub_org::~tbl_metarub_org() = default;

std::unique_ptr<tbl_metarub_org::i_query_metarub_org> tbl_metarub_org::get_metarub_org_query() const
{
    if (!metarub_ || !org_)
        return std::make_unique<query_metarub_org_empty>();
    return std::make_unique<query_metarub_org>(*metarub_, *org_);
}

} // namespace VortData
