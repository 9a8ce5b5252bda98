#include "data/tables/roads/tbl_road_name.h"

#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"

namespace VortData {

const std::string tbl_road_name::name_ = tbl_road_name::table_name();

std::string tbl_road_name::table_name()
{
    static const std::string name("road_name");
    return name;
}

namespace {
using road_name_column = column_reader<const wchar_t*, column_storage::separate, 0x10000>;
using road_name_extra_column = column_reader<const wchar_t*, column_storage::grouped, 0x8000>;
} // namespace

class tbl_road_name::query_road_name : public tbl_road_name::i_query_road_name
{
public:
    explicit query_road_name(const tbl_road_name& table)
        : name_(table.name_field()), name_v_(table.name_v_), name_d_(table.name_d_)
    {
    }
    std::wstring get_name(std::uint32_t row) override { return name_.text(row); }
    std::wstring get_name_v(std::uint32_t row) override { return name_v_.text(row); }
    std::wstring get_name_d(std::uint32_t row) override { return name_d_.text(row); }

private:
    road_name_column name_;
    road_name_extra_column name_v_, name_d_;
};

class tbl_road_name::query_unisearch_fill : public tbl_road_name::i_query_unisearch_fill
{
public:
    explicit query_unisearch_fill(const tbl_road_name& table) : name_(table.name_field()) {}
    bool first() override { return name_.seek(1); }
    bool next() override { return name_.get()->advance(1); }
    std::wstring get_name() override
    {
        const wchar_t* text = name_.get()->value();
        return text != nullptr ? std::wstring(text) : std::wstring();
    }
    std::uint32_t current_row() override { return name_.get()->row(); }

private:
    road_name_column name_;
};

tbl_road_name::tbl_road_name(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db),
      name_v_(open_optional_field<srv_fld_data_file_gen>(blocks, "name_v")),
      name_d_(open_optional_field<srv_fld_data_file_gen>(blocks, "name_d"))
{
}

std::unique_ptr<tbl_road_name::i_query_road_name> tbl_road_name::get_road_name_query() const
{
    return std::make_unique<query_road_name>(*this);
}

std::unique_ptr<tbl_road_name::i_query_unisearch_fill> tbl_road_name::get_unisearch_fill_query() const
{
    return std::make_unique<query_unisearch_fill>(*this);
}

} // namespace VortData
