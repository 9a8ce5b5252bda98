#include "data/tables/map/tbl_ad_discounts.h"
#include "data/tables/map/tbl_ad_warnings.h"

#include "data/query/qit_index_lookup.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/tables/index/idx_fil_to_discounts.h"
#include "data/tables/index/idx_org_to_discounts.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

const std::string tbl_ad_discounts::name_ = "ad_discounts";
const std::string tbl_ad_warnings::name_ = "ad_warnings";

namespace {

using text_scan = qit_table_scan::data_field_base<const wchar_t*>;
using uint_scan = qit_table_scan::data_field_base<unsigned int>;

std::wstring text_of(text_scan* scan)
{
    const wchar_t* text = scan->value();
    return text != nullptr ? std::wstring(text) : std::wstring();
}

template <column_storage S>
text_scan* add_text(qit_table_scan& scan, const srv_fld_data_file_gen& column)
{
    return add_column_scan<const wchar_t*, S, 0x8000>(scan, column);
}

template <column_storage S, class G>
uint_scan* add_number(qit_table_scan& scan, const G& column)
{
    return add_column_scan<unsigned int, S, 0x4000>(scan, column);
}

} // namespace

class tbl_ad_warnings::query : public tbl_ad_warnings::i_query
{
public:
    explicit query(const tbl_ad_warnings& table) : warning_(add_text<column_storage::separate>(scan_, table.warning_))
    {
    }
    bool set_row(std::uint32_t row) override { return scan_.set_row(row); }
    const wchar_t* warning() override { return warning_->value(); }

private:
    qit_table_scan scan_;
    text_scan* warning_;
};

tbl_ad_warnings::tbl_ad_warnings(const named_block_list& blocks, database&)
    : warning_(open_field<srv_fld_data_file_gen>(blocks, "warning"))
{
}

std::unique_ptr<tbl_ad_warnings::i_query> tbl_ad_warnings::get_query() const
{
    return std::make_unique<query>(*this);
}

class tbl_ad_discounts::query : public tbl_ad_discounts::i_query
{
public:
    explicit query(const tbl_ad_discounts& t)
        : header_(add_text<column_storage::separate>(scan_, t.header_)),
          description_(add_text<column_storage::separate>(scan_, t.description_)),
          conditions_(add_text<column_storage::separate>(scan_, t.conditions_)),
          promocode_(add_text<column_storage::separate>(scan_, t.promocode_)),
          href_(add_text<column_storage::grouped>(scan_, t.web_coupon_href_)),
          alias_(add_text<column_storage::grouped>(scan_, t.web_coupon_alias_)),
          begin_(add_number<column_storage::separate>(scan_, t.begin_time_)),
          end_(add_number<column_storage::separate>(scan_, t.end_time_)),
          warning_(add_number<column_storage::grouped>(scan_, t.warning_)),
          pict_(add_number<column_storage::grouped>(scan_, t.pict_))
    {
    }
    bool set_row(std::uint32_t row) override { return scan_.set_row(row); }
    std::wstring header() override { return text_of(header_); }
    std::wstring description() override { return text_of(description_); }
    std::wstring conditions() override { return text_of(conditions_); }
    std::wstring promocode() override { return text_of(promocode_); }
    std::wstring web_coupon_href() override { return text_of(href_); }
    std::wstring web_coupon_alias() override { return text_of(alias_); }
    std::uint32_t begin_time() override { return begin_->value(); }
    std::uint32_t end_time() override { return end_->value(); }
    std::uint32_t warning() override { return warning_->value(); }
    std::uint32_t pict() override { return scan_value(pict_, 0u); }
    std::uint32_t row() override { return scan_.row(); }

private:
    qit_table_scan scan_;
    text_scan *header_, *description_, *conditions_, *promocode_, *href_, *alias_;
    uint_scan *begin_, *end_, *warning_, *pict_;
};

tbl_ad_discounts::tbl_ad_discounts(const named_block_list& blocks, database& db)
    : database_(&db),
      header_(open_field<srv_fld_data_file_gen>(blocks, "header")),
      description_(open_field<srv_fld_data_file_gen>(blocks, "description")),
      conditions_(open_field<srv_fld_data_file_gen>(blocks, "conditions")),
      promocode_(open_field<srv_fld_data_file_gen>(blocks, "promocode")),
      web_coupon_href_(open_field<srv_fld_data_file_gen>(blocks, "web_coupon_href")),
      web_coupon_alias_(open_field<srv_fld_data_file_gen>(blocks, "web_coupon_alias")),
      begin_time_(open_field<srv_fld_data_file_gen>(blocks, "begin_time")),
      end_time_(open_field<srv_fld_data_file_gen>(blocks, "end_time")),
      warning_(open_field<srv_fld_data_file_gen>(blocks, "warning")),
      pict_(open_optional_field<srv_fld_data_file_gen>(blocks, "pict"))
{
}

std::unique_ptr<tbl_ad_discounts::i_query> tbl_ad_discounts::get_query() const
{
    return std::make_unique<query>(*this);
}

int tbl_ad_discounts::scan_fil_discounts(const discount_callback& callback, std::uint32_t fil) const
{
    return scan_discounts(callback, database_->get_table<idx_fil_to_discounts>(), fil);
}

int tbl_ad_discounts::scan_org_discounts(const discount_callback& callback, std::uint32_t org) const
{
    return scan_discounts(callback, database_->get_table<idx_org_to_discounts>(), org);
}

int tbl_ad_discounts::scan_discounts(const discount_callback& callback, const srv_idx_impl* index,
                                     std::uint32_t key) const
{
    if (index == nullptr)
        return 0;
    qit_index_lookup lookup(*index);
    if (!lookup.find(key))
        return 0;
    qit_table_scan scan;
    text_scan* header = add_text<column_storage::separate>(scan, header_);
    text_scan* description = add_text<column_storage::separate>(scan, description_);
    uint_scan* begin = add_number<column_storage::separate>(scan, begin_time_);
    uint_scan* end = add_number<column_storage::separate>(scan, end_time_);
    uint_scan* warning = add_number<column_storage::grouped>(scan, warning_);
    uint_scan* pict = add_number<column_storage::grouped>(scan, pict_);
    int count = 0;
    do {
        if (!scan.set_row(lookup.value()))
            continue;
        discountdata data;
        data.row = header->row();
        data.header = header->value();
        data.description = description->value();
        data.begin_time = begin->value();
        data.end_time = end->value();
        data.warning = warning->value();
        data.pict = scan_value(pict, 0u);
        ++count;
        if (!callback(data))
            break;
    } while (lookup.next());
    return count;
}

} // namespace VortData
