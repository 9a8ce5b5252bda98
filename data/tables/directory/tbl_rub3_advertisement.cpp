#include "data/tables/directory/tbl_rub3_advertisement.h"

#include "data/query/qit_table_idxfilter.h"
#include "data/columns/column_reader.h"
#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

namespace tbl_rub3_advertisement_detail {

// The four value columns of an advertisement row, added to one scan.
struct advertisement_scans
{
    advertisement_scans(qit_table_scan& scan, const srv_fld_data_file_gen& org, const srv_fld_data_file_gen& caption,
                        const srv_fld_data_file_gen& text, const std::unique_ptr<srv_fld_data_file_gen>& warning)
        : org(add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan, org)),
          caption(add_column_scan<const wchar_t*, column_storage::grouped, 0x8000>(scan, caption)),
          text(add_column_scan<const wchar_t*, column_storage::grouped, 0x8000>(scan, text)),
          warning(add_column_scan<unsigned int, column_storage::grouped, 0x4000>(scan, warning))
    {
    }

    qit_table_scan::data_field_base<unsigned int>* org;
    qit_table_scan::data_field_base<const wchar_t*>* caption;
    qit_table_scan::data_field_base<const wchar_t*>* text;
    qit_table_scan::data_field_base<unsigned int>* warning; // null without the column
};

} // namespace tbl_rub3_advertisement_detail

namespace {

using tbl_rub3_advertisement_detail::advertisement_scans;

} // namespace

const std::string tbl_rub3_advertisement::name_ = tbl_rub3_advertisement::table_name();

std::string tbl_rub3_advertisement::table_name()
{
    static const std::string name = "rub3_advertisement";
    return name;
}

class tbl_rub3_advertisement::query : public tbl_rub3_advertisement::i_query
{
public:
    explicit query(const tbl_rub3_advertisement& table)
        : columns_(scan_, table.org_, table.caption_, table.text_, table.warning_)
    {
    }

    bool set_row(std::uint32_t row) override { return scan_.set_row(row); }
    std::uint32_t org() override { return columns_.org->value(); }
    const wchar_t* caption() override { return columns_.caption->value(); }
    const wchar_t* text() override { return columns_.text->value(); }
    std::uint32_t warning() override { return scan_value(columns_.warning, 0u); }

private:
    qit_table_scan scan_;
    advertisement_scans columns_;
};

class tbl_rub3_advertisement::query_by_rub : public tbl_rub3_advertisement::i_query_by_rub
{
public:
    static const std::wstring empty_str;

    explicit query_by_rub(const tbl_rub3_advertisement& table)
        : rub_(table.rub_), org_(table.org_), caption_(table.caption_), text_(table.text_), warning_(table.warning_)
    {
    }

    row_range rows_of_rub(std::uint32_t rub) override { return rows_of_value(rub_.get(), rub); }
    std::uint32_t org(std::uint32_t row) override { return org_.at(row); }
    std::wstring caption(std::uint32_t row) override { return text_of(caption_, row); }
    std::wstring text(std::uint32_t row) override { return text_of(text_, row); }
    std::uint32_t warning(std::uint32_t row) override { return warning_.at(row); }

private:
    using text_column = column_reader<const wchar_t*, column_storage::grouped, 0x8000>;

    static std::wstring text_of(text_column& column, std::uint32_t row)
    {
        const wchar_t* text = column.at(row);
        return text != nullptr ? std::wstring(text) : empty_str;
    }

    column_reader<unsigned int, column_storage::grouped, 0x4000, srv_ifld_data_file_gen> rub_;
    column_reader<unsigned int, column_storage::separate, 0x4000> org_;
    text_column caption_;
    text_column text_;
    column_reader<unsigned int, column_storage::grouped, 0x4000> warning_;
};

const std::wstring tbl_rub3_advertisement::query_by_rub::empty_str;

class tbl_rub3_advertisement::query_rub_advertisement : public tbl_rub3_advertisement::i_query_rub_advertisement
{
public:
    explicit query_rub_advertisement(const tbl_rub3_advertisement& table)
        : columns_(scan_, table.org_, table.caption_, table.text_, table.warning_)
    {
        add_index_driver<column_storage::grouped, 0x4000>(scan_, table.rub_);
    }

    bool first(std::uint32_t rub) override { return scan_.find_value(rub); }
    bool next() override { return scan_.next(1); }
    std::uint32_t row() override { return scan_.row(); }

private:
    qit_table_idxfilter scan_;
    advertisement_scans columns_;
};

tbl_rub3_advertisement::tbl_rub3_advertisement(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db), rub_(open_field<srv_ifld_data_file_gen>(blocks, "rub")),
      org_(open_field<srv_fld_data_file_gen>(blocks, "org")),
      caption_(open_field<srv_fld_data_file_gen>(blocks, "caption")),
      text_(open_field<srv_fld_data_file_gen>(blocks, "text")),
      warning_(open_optional_field<srv_fld_data_file_gen>(blocks, "warning"))
{
}

tbl_rub3_advertisement::~tbl_rub3_advertisement() = default;

std::unique_ptr<tbl_rub3_advertisement::i_query> tbl_rub3_advertisement::get_query() const
{
    return std::make_unique<query>(*this);
}

std::unique_ptr<tbl_rub3_advertisement::i_query_by_rub> tbl_rub3_advertisement::get_by_rub_query() const
{
    return std::make_unique<query_by_rub>(*this);
}

std::unique_ptr<tbl_rub3_advertisement::i_query_rub_advertisement>
tbl_rub3_advertisement::get_rub_advertisement_query() const
{
    return std::make_unique<query_rub_advertisement>(*this);
}

} // namespace VortData
