#include "data/tables/map/tbl_adprop.h"

#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

const std::string tbl_adprop::name_ = tbl_adprop::table_name();

std::string tbl_adprop::table_name()
{
    static const std::string name("org_adprop");
    return name;
}

namespace {

using text_scan = qit_table_scan::data_field_base<const wchar_t*>;
using uint_scan = qit_table_scan::data_field_base<unsigned int>;

template <column_storage S, class G>
uint_scan* add_adprop_number(qit_table_scan& scan, const G& column)
{
    return add_column_scan<unsigned int, S, 0x4000>(scan, column);
}

template <column_storage S, class G>
text_scan* add_text(qit_table_scan& scan, const G& column)
{
    return add_column_scan<const wchar_t*, S, 0x8000>(scan, column);
}

} // namespace

class tbl_adprop::query_orgadprop : public tbl_adprop::i_query_orgadprop
{
public:
    explicit query_orgadprop(const tbl_adprop& t)
    {
        using S = column_storage;
        add_index_driver<S::grouped, 0x4000>(scan_, t.rub_);
        org_ = add_adprop_number<S::separate>(scan_, t.org_);
        listpos_ = add_adprop_number<S::grouped>(scan_, t.ad_listpos_);
        banner_ = add_adprop_number<S::grouped>(scan_, t.ad_banner_);
        banner_warning_ = add_adprop_number<S::grouped>(scan_, t.ad_banner_warning_);
        microcomment_ = add_text<S::grouped>(scan_, t.ad_microcomment_);
        microcomment_warning_ = add_adprop_number<S::grouped>(scan_, t.ad_microcomment_warning_);
        comment_ = add_text<S::separate>(scan_, t.ad_comment_);
        comment_warning_ = add_adprop_number<S::grouped>(scan_, t.ad_comment_warning_);
        link_ = add_text<S::separate>(scan_, t.ad_link_);
        link_text_ = add_text<S::separate>(scan_, t.ad_link_text_);
    }

    bool seek(std::uint32_t rub) override { return found_ = scan_.find_value(rub); }
    bool find_org(std::uint32_t org) override
    {
        while (found_) {
            const std::uint32_t current = org_->value();
            if (org < current)
                return false;
            if (org == current)
                return true;
            found_ = scan_.next(1);
        }
        return false;
    }
    std::uint32_t ad_listpos() override { return listpos_->value(); }
    std::uint32_t ad_banner() override { return scan_value(banner_, 0u); }
    std::uint32_t ad_banner_warning() override { return scan_value(banner_warning_, 0u); }
    const wchar_t* ad_microcomment() override { return scan_text_or_null(microcomment_); }
    std::uint32_t ad_microcomment_warning() override { return scan_value(microcomment_warning_, 0u); }
    const wchar_t* ad_comment() override { return scan_text_or_null(comment_); }
    std::uint32_t ad_comment_warning() override { return scan_value(comment_warning_, 0u); }
    const wchar_t* ad_link() override { return scan_text_or_null(link_); }
    const wchar_t* ad_link_text() override { return scan_text_or_null(link_text_); }

private:
    qit_table_idxfilter scan_;
    bool found_ = false;
    uint_scan *org_, *listpos_, *banner_, *banner_warning_, *microcomment_warning_, *comment_warning_;
    text_scan *microcomment_, *comment_, *link_, *link_text_;
};

class tbl_adprop::query_adpropscan : public tbl_adprop::i_query_adpropscan
{
public:
    explicit query_adpropscan(const tbl_adprop& t)
    {
        using S = column_storage;
        add_index_driver<S::grouped, 0x4000>(scan_, t.rub_);
        org_ = add_adprop_number<S::separate>(scan_, t.org_);
        listpos_ = add_adprop_number<S::grouped>(scan_, t.ad_listpos_);
        banner_ = add_adprop_number<S::grouped>(scan_, t.ad_banner_);
        microcomment_ = add_text<S::grouped>(scan_, t.ad_microcomment_);
    }
    bool seek(std::uint32_t rub) override { return scan_.find_value(rub); }
    bool next() override { return scan_.next(1); }
    std::uint32_t org() override { return org_->value(); }
    std::uint32_t ad_listpos() override { return listpos_->value(); }
    std::uint32_t ad_banner() override { return scan_value(banner_, 0u); }
    const wchar_t* ad_microcomment() override { return scan_text_or_null(microcomment_); }

private:
    qit_table_idxfilter scan_;
    uint_scan *org_, *listpos_, *banner_;
    text_scan* microcomment_;
};

tbl_adprop::tbl_adprop(const named_block_list& blocks, database&)
    : rub_(open_field<srv_ifld_data_file_gen>(blocks, "rub")),
      org_(open_field<srv_fld_data_file_gen>(blocks, "org")),
      ad_listpos_(open_field<srv_fld_data_file_gen>(blocks, "ad_listpos")),
      ad_banner_(open_optional_field<srv_fld_data_file_gen>(blocks, "ad_banner")),
      ad_banner_warning_(open_optional_field<srv_fld_data_file_gen>(blocks, "ad_banner_warning")),
      ad_microcomment_(open_optional_field<srv_fld_data_file_gen>(blocks, "ad_microcomment")),
      ad_microcomment_warning_(open_optional_field<srv_fld_data_file_gen>(blocks, "ad_microcomment_warning")),
      ad_comment_(open_optional_field<srv_fld_data_file_gen>(blocks, "ad_comment")),
      ad_comment_warning_(open_optional_field<srv_fld_data_file_gen>(blocks, "ad_comment_warning")),
      ad_link_(open_optional_field<srv_fld_data_file_gen>(blocks, "ad_link")),
      ad_link_text_(open_optional_field<srv_fld_data_file_gen>(blocks, "ad_link_text"))
{
}

std::unique_ptr<tbl_adprop::i_query_orgadprop> tbl_adprop::get_query_orgadprop() const
{
    return std::make_unique<query_orgadprop>(*this);
}

std::unique_ptr<tbl_adprop::i_query_adpropscan> tbl_adprop::get_query_adpropscan() const
{
    return std::make_unique<query_adpropscan>(*this);
}

} // namespace VortData
