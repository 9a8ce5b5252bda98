#include "data/container/database.h"
#include "data/columns/keyed_rows.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/directory/tbl_fil.h"

namespace VortData {

namespace {

constexpr std::uint32_t number_cache = 0x4000;
constexpr std::uint32_t flag_cache = 0x2000;
constexpr std::uint32_t cardscan_text_cache = 0x8000;

using text_scan = qit_table_scan::data_field_base<const wchar_t*>;
using bytes_scan = qit_table_scan::data_field_base<const char*>;
using number_scan = qit_table_scan::data_field_base<unsigned int>;
using flag_scan = qit_table_scan::data_field_base<bool>;

const wchar_t* const empty_text = L"";

} // namespace

namespace tbl_fil_cardscan_detail {

// The key filter over "org" and the column scans a card scan adds after it, in its order.
class card_rows : public keyed_rows<column_storage::grouped, number_cache>
{
public:
    explicit card_rows(const tbl_fil& table)
        : keyed_rows(*table.fields().org), fields_(table.fields())
    {
    }

    text_scan* text(const std::unique_ptr<srv_fld_data_file_gen>& column)
    {
        return add_column_scan<const wchar_t*, column_storage::grouped, cardscan_text_cache>(scan(), column);
    }
    bytes_scan* bytes(const std::unique_ptr<srv_fld_data_file_gen>& column)
    {
        return add_column_scan<const char*, column_storage::grouped, cardscan_text_cache>(scan(), column);
    }
    number_scan* number(const std::unique_ptr<srv_fld_data_file_gen>& column)
    {
        return add_column_scan<unsigned int, column_storage::grouped, number_cache>(scan(), column);
    }
    flag_scan* flag(const std::unique_ptr<srv_fld_data_file_gen>& column)
    {
        return add_column_scan<bool, column_storage::grouped, flag_cache>(scan(), column);
    }
    number_scan* separate_number(const std::unique_ptr<srv_fld_data_file_gen>& column)
    {
        return add_column_scan<unsigned int, column_storage::separate, number_cache>(scan(), column);
    }

    const tbl_fil::columns& fields() const { return fields_; }

private:
    const tbl_fil::columns& fields_;
};

} // namespace tbl_fil_cardscan_detail

namespace {

using tbl_fil_cardscan_detail::card_rows;

} // namespace

class tbl_fil::query_cardscan : public tbl_fil::i_query_cardscan
{
public:
    explicit query_cardscan(const tbl_fil& table)
        : rows_(table), title_(rows_.text(table.fields().title)), http_(rows_.text(table.fields().http)),
          mailto_(rows_.text(table.fields().mailto)), office_(rows_.text(table.fields().office)),
          ad_comment_(rows_.text(table.fields().ad_comment)),
          ad_comment_warning_(rows_.number(table.fields().ad_comment_warning)),
          wrk_time_(rows_.number(table.fields().wrk_time)),
          wrk_time_comment_(rows_.text(table.fields().wrk_time_comment)), real_fil_(rows_.flag(table.fields().real_fil)),
          show_rovena_link_(rows_.flag(table.fields().show_rovena_link)),
          rovena_review_count_(rows_.number(table.fields().rovena_review_count)),
          plusone_link_(rows_.text(table.fields().plusone_link)),
          plusone_alias_(rows_.text(table.fields().plusone_alias)),
          ad_comment_html_(rows_.text(table.fields().ad_comment_html)), extra_(rows_.bytes(table.fields().extra)),
          xfilters_(rows_.bytes(table.fields().xfilters)), uid_gtk_(rows_.number(table.fields().uid_gtk)),
          uid_pk_(rows_.separate_number(table.fields().uid_pk))
    {
        if (tbl_address_elem* addresses = table.owner().get_table<tbl_address_elem>()) {
            addresses_query_ = addresses->get_addresses_fil_query();
            mapoid_query_ = addresses->get_mapoid_query();
        }
    }

    bool select(std::uint32_t org) override { return reload(rows_.select(org)); }
    bool select_row(std::uint32_t fil) override { return reload(rows_.select_row(fil)); }
    bool next() override { return reload(rows_.next()); }
    std::uint32_t current_row() override { return rows_.current_row(); }

    const wchar_t* get_title() override { return scan_value(title_, empty_text); }
    const std::vector<tbl_address_elem::address_entry>& get_addresses() override { return addresses_; }
    std::uint32_t get_address_map_oid() override { return address_map_oid_; }
    bool has_address_position() override { return has_position_; }
    std::int32_t get_address_x() override { return x_; }
    std::int32_t get_address_y() override { return y_; }
    const wchar_t* get_office() override { return office_->value(); }
    const wchar_t* get_ad_comment() override { return scan_value<const wchar_t*>(ad_comment_, nullptr); }
    std::uint32_t get_ad_comment_warning() override { return scan_value(ad_comment_warning_, 0u); }
    const wchar_t* get_http() override { return scan_value(http_, empty_text); }
    const wchar_t* get_mailto() override { return scan_value(mailto_, empty_text); }
    std::uint32_t get_wrk_time() override { return scan_value(wrk_time_, 0u); }
    const wchar_t* get_wrk_time_comment() override { return scan_value<const wchar_t*>(wrk_time_comment_, nullptr); }
    bool is_real_fil() override { return scan_value(real_fil_, true); }
    bool get_show_rovena_link() override { return scan_value(show_rovena_link_, false); }
    std::uint32_t get_rovena_review_count() override { return scan_value(rovena_review_count_, 0u); }
    const wchar_t* get_plusone_link() override { return scan_value<const wchar_t*>(plusone_link_, nullptr); }
    const wchar_t* get_plusone_alias() override { return scan_value<const wchar_t*>(plusone_alias_, nullptr); }
    object_uid get_uid() override
    {
        if (uid_gtk_ == nullptr || uid_pk_ == nullptr)
            return object_uid();
        return {uid_gtk_->value(), uid_pk_->value()};
    }
    const wchar_t* get_ad_comment_html() override { return scan_value<const wchar_t*>(ad_comment_html_, nullptr); }
    const char* get_extra() override { return scan_value<const char*>(extra_, nullptr); }
    const char* get_xfilters() override { return scan_value<const char*>(xfilters_, nullptr); }

private:
    // After a positioning: the filial's addresses and the map position of the first.
    bool reload(bool positioned)
    {
        if (!positioned || !addresses_query_)
            return positioned;
        addresses_ = addresses_query_->addresses(rows_.current_row());
        address_map_oid_ = 0;
        has_position_ = false;
        if (mapoid_query_ && !addresses_.empty()) {
            address_map_oid_ = mapoid_query_->lookup(addresses_.front().id);
            has_position_ = address_map_oid_ != 0 && mapoid_query_->has_coords();
            if (has_position_) {
                x_ = mapoid_query_->map_x();
                y_ = mapoid_query_->map_y();
            }
        }
        return true;
    }

    card_rows rows_;
    // Column scans, owned by rows_; null for a column the table lacks.
    text_scan* title_;
    text_scan* http_;
    text_scan* mailto_;
    text_scan* office_;
    text_scan* ad_comment_;
    number_scan* ad_comment_warning_;
    number_scan* wrk_time_;
    text_scan* wrk_time_comment_;
    flag_scan* real_fil_;
    flag_scan* show_rovena_link_;
    number_scan* rovena_review_count_;
    text_scan* plusone_link_;
    text_scan* plusone_alias_;
    text_scan* ad_comment_html_;
    bytes_scan* extra_;
    bytes_scan* xfilters_;
    number_scan* uid_gtk_;
    number_scan* uid_pk_;

    std::unique_ptr<tbl_address_elem::i_query_addresses> addresses_query_;   // null without address elements
    std::unique_ptr<tbl_address_elem::i_query_mapoid> mapoid_query_;
    std::vector<tbl_address_elem::address_entry> addresses_;
    std::uint32_t address_map_oid_ = 0;
    bool has_position_ = false;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

class tbl_fil::query_basecardscan : public tbl_fil::i_query_basecardscan
{
public:
    explicit query_basecardscan(const tbl_fil& table) : rows_(table), ad_comment_(rows_.text(table.fields().ad_comment)) {}

    bool select(std::uint32_t org) override
    {
        if (!rows_.select(org))
            return false;
        has_ad_comment_ = false;
        do {
            const wchar_t* comment = scan_value<const wchar_t*>(ad_comment_, nullptr);
            if (comment != nullptr && comment[0] != 0) {
                has_ad_comment_ = true;
                break;
            }
        } while (rows_.next());
        return true;
    }
    bool has_ad_comment() override { return has_ad_comment_; }

private:
    card_rows rows_;
    text_scan* ad_comment_;   // owned by rows_; null without the column
    bool has_ad_comment_ = false;
};

class tbl_fil::query_fastcardscan : public tbl_fil::i_query_fastcardscan
{
public:
    explicit query_fastcardscan(const tbl_fil& table)
        : rows_(table), wrk_time_(rows_.number(table.fields().wrk_time)),
          show_rovena_link_(rows_.flag(table.fields().show_rovena_link)),
          rovena_review_count_(rows_.number(table.fields().rovena_review_count))
    {
    }

    bool select(std::uint32_t org) override { return rows_.select(org); }
    bool select_row(std::uint32_t fil) override { return rows_.select_row(fil); }
    std::uint32_t get_wrk_time() override { return scan_value(wrk_time_, 0u); }
    bool get_show_rovena_link() override { return scan_value(show_rovena_link_, false); }
    std::uint32_t get_rovena_review_count() override { return scan_value(rovena_review_count_, 0u); }

private:
    card_rows rows_;
    // Owned by rows_; null for a column the table lacks.
    number_scan* wrk_time_;
    flag_scan* show_rovena_link_;
    number_scan* rovena_review_count_;
};

class tbl_fil::query_fastcardscan_extra_attr : public tbl_fil::i_query_fastcardscan_extra_attr
{
public:
    explicit query_fastcardscan_extra_attr(const tbl_fil& table) : rows_(table), xfilters_(rows_.bytes(table.fields().xfilters)) {}

    bool select_row(std::uint32_t fil) override { return rows_.select_row(fil); }
    const char* get_xfilters() override { return scan_value<const char*>(xfilters_, nullptr); }

private:
    card_rows rows_;
    bytes_scan* xfilters_;   // owned by rows_; null without the column
};

class tbl_fil::query_fastcardscan_wrk_time : public tbl_fil::i_query_fastcardscan_wrk_time
{
public:
    explicit query_fastcardscan_wrk_time(const tbl_fil& table) : rows_(table), wrk_time_(rows_.number(table.fields().wrk_time)) {}

    bool select_row(std::uint32_t fil) override { return rows_.select_row(fil); }
    std::uint32_t get_wrk_time() override { return scan_value(wrk_time_, 0u); }

private:
    card_rows rows_;
    number_scan* wrk_time_;   // owned by rows_; null without the column
};

std::unique_ptr<tbl_fil::i_query_cardscan> tbl_fil::get_cardscan_query() const
{
    return std::make_unique<query_cardscan>(*this);
}

std::unique_ptr<tbl_fil::i_query_basecardscan> tbl_fil::get_basecardscan_query() const
{
    return std::make_unique<query_basecardscan>(*this);
}

std::unique_ptr<tbl_fil::i_query_fastcardscan> tbl_fil::get_fastcardscan_query() const
{
    return std::make_unique<query_fastcardscan>(*this);
}

std::unique_ptr<tbl_fil::i_query_fastcardscan_extra_attr> tbl_fil::get_fastcardscan_extra_attr_query() const
{
    return std::make_unique<query_fastcardscan_extra_attr>(*this);
}

std::unique_ptr<tbl_fil::i_query_fastcardscan_wrk_time> tbl_fil::get_fastcardscan_wrk_time_query() const
{
    return std::make_unique<query_fastcardscan_wrk_time>(*this);
}

} // namespace VortData
