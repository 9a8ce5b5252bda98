#include "data/tables/directory/tbl_fil_contact.h"

#include "data/tables/directory/filter_phone.h"
#include "data/query/qit_table_filter.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/keyed_rows.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_phone.h"
#include "data/tables/directory/tbl_phone_format.h"

#include <boost/shared_ptr.hpp>

#include <cwchar>

namespace VortData {

namespace {

constexpr std::uint32_t contact_number_cache = 0x4000;
constexpr std::uint32_t contact_text_cache = 0x8000;

using text_scan = qit_table_scan::data_field_base<const wchar_t*>;
using number_scan = qit_table_scan::data_field_base<unsigned int>;

const wchar_t* text_or_empty(text_scan* scan)
{
    return non_null_text(scan_value<const wchar_t*>(scan, nullptr));
}

// The contacts of a data file that has no filial table: none.
class no_contact_query : public tbl_fil_contact::i_query_cardscan
{
public:
    bool select(std::uint32_t) override { return false; }
    const wchar_t* get_grpname() override { return L""; }
    std::uint32_t get_type() override { return 0; }
    std::wstring get_phone() override { return std::wstring(); }
    const wchar_t* get_ph_ext() override { return L""; }
    std::uint32_t get_ph_format() override { return 0; }
    const wchar_t* get_eaddr() override { return L""; }
    const wchar_t* get_eaddr_name() override { return L""; }
    const wchar_t* get_eaddr_pure() override { return L""; }
    const wchar_t* get_comment() override { return L""; }
    bool next() override { return false; }
};

// The contacts of the older layout: the filial's phone rows ("fil_phone", when present), then
// its card's "http", then its "mailto"; empty addresses are left out.
class old_contact_query : public no_contact_query
{
public:
    old_contact_query(const tbl_fil& filials, const tbl_fil_phone* phones) : card_(filials.get_cardscan_query())
    {
        if (phones != nullptr)
            phones_ = phones->get_cardscan_query();
    }

    bool select(std::uint32_t fil) override
    {
        state_ = state_none;
        if (!card_->select_row(fil))
            return false;
        if (phones_ && phones_->select(fil)) {
            state_ = state_phone;
            return true;
        }
        return enter_http();
    }

    bool next() override
    {
        switch (state_) {
        case state_phone:
            if (phones_->next())
                return true;
            return enter_http();
        case state_http:
            return enter_mailto();
        default:
            state_ = state_none;
            return false;
        }
    }

    std::uint32_t get_type() override
    {
        switch (state_) {
        case state_phone:
            return phones_->get_type() != 0 ? tbl_fil_contact::kind_fax : tbl_fil_contact::kind_phone;
        case state_http:
            return tbl_fil_contact::kind_web;
        default:
            return tbl_fil_contact::kind_mail;
        }
    }
    std::wstring get_phone() override { return state_ == state_phone ? non_null_text(phones_->get_phone()) : std::wstring(); }
    const wchar_t* get_eaddr() override
    {
        if (state_ == state_http)
            return non_null_text(card_->get_http());
        return state_ == state_mailto ? non_null_text(card_->get_mailto()) : L"";
    }
    const wchar_t* get_comment() override { return state_ == state_phone ? non_null_text(phones_->get_comment()) : L""; }

private:
    enum state { state_phone = 0, state_http = 1, state_mailto = 2, state_none = 3 };

    bool enter_http()
    {
        if (non_null_text(card_->get_http())[0] != 0) {
            state_ = state_http;
            return true;
        }
        return enter_mailto();
    }
    bool enter_mailto()
    {
        if (non_null_text(card_->get_mailto())[0] != 0) {
            state_ = state_mailto;
            return true;
        }
        state_ = state_none;
        return false;
    }

    state state_ = state_none;
    std::unique_ptr<tbl_fil::i_query_cardscan> card_;
    std::unique_ptr<tbl_fil_phone::i_query_cardscan> phones_;   // null without "fil_phone"
};

using phone_reader = srv_field_separate_val_file<const wchar_t*, srv_fld_data_file_gen::data_file>;
using format_reader = srv_field_grouped_val_file<unsigned int, srv_fld_data_file_gen::data_file>;

// Keeps the contact rows whose phone, laid out with its format, matches the typed text. Copies
// share the readers and the format query; one thread.
class contact_phone_filter
{
public:
    contact_phone_filter(const tbl_fil_contact& table, const std::wstring& text, int mode)
        : filter_(text, mode), phone_(new phone_reader(table.fields().phone->get_data_file(), contact_text_cache)),
          formats_(tbl_phone_format::get_phone_format_query(table.owner().get_table<tbl_phone_format>()).release())
    {
        if (table.fields().ph_format)
            format_.reset(new format_reader(table.fields().ph_format->get_data_file(), contact_number_cache));
    }

    std::uint32_t sought_row() const { return phone_->row(); }
    bool seek(std::uint32_t row)
    {
        if (!phone_->seek(row))
            return false;
        return !format_ || format_->seek(row);
    }
    int distance()
    {
        const wchar_t* phone = phone_->value();
        if (phone == nullptr || phone[0] == 0)
            return 1;
        const wchar_t* format = formats_->get_format(format_ ? format_->value() : 0);
        return filter_.match(phone, std::wcslen(phone), format, std::wcslen(format)) ? 0 : 1;
    }

private:
    filter_phone filter_;
    boost::shared_ptr<phone_reader> phone_;
    boost::shared_ptr<format_reader> format_;   // null without "ph_format"
    boost::shared_ptr<tbl_phone_format::i_query_phone_format> formats_;
};

} // namespace

class tbl_fil_contact::query_cardscan : public tbl_fil_contact::i_query_cardscan
{
public:
    explicit query_cardscan(const tbl_fil_contact::columns& c)
        : rows_(*c.fil), grpname_(grouped_text(c.grpname)),
          type_(add_column_scan<unsigned int, column_storage::separate, contact_number_cache>(rows_.scan(), c.type)),
          phone_(add_column_scan<const wchar_t*, column_storage::separate, contact_text_cache>(rows_.scan(), c.phone)),
          ph_ext_(grouped_text(c.ph_ext)),
          ph_format_(add_column_scan<unsigned int, column_storage::grouped, contact_number_cache>(rows_.scan(), c.ph_format)),
          eaddr_(add_column_scan<const wchar_t*, column_storage::separate, contact_text_cache>(rows_.scan(), c.eaddr)),
          eaddr_name_(grouped_text(c.eaddr_name)), eaddr_pure_(grouped_text(c.eaddr_pure)),
          comment_(grouped_text(c.comment))
    {
    }

    bool select(std::uint32_t fil) override { return rows_.select(fil); }
    const wchar_t* get_grpname() override { return text_or_empty(grpname_); }
    std::uint32_t get_type() override { return type_->value(); }
    std::wstring get_phone() override { return text_or_empty(phone_); }
    const wchar_t* get_ph_ext() override { return text_or_empty(ph_ext_); }
    std::uint32_t get_ph_format() override { return scan_value(ph_format_, 0u); }
    const wchar_t* get_eaddr() override { return text_or_empty(eaddr_); }
    const wchar_t* get_eaddr_name() override { return text_or_empty(eaddr_name_); }
    const wchar_t* get_eaddr_pure() override { return text_or_empty(eaddr_pure_); }
    const wchar_t* get_comment() override { return text_or_empty(comment_); }
    bool next() override { return rows_.next(); }

private:
    text_scan* grouped_text(const std::unique_ptr<srv_fld_data_file_gen>& column)
    {
        return add_column_scan<const wchar_t*, column_storage::grouped, contact_text_cache>(rows_.scan(), column);
    }

    keyed_rows<column_storage::grouped, contact_number_cache> rows_;
    // Owned by rows_; null for an optional column the table lacks.
    text_scan* grpname_;
    number_scan* type_;
    text_scan* phone_;
    text_scan* ph_ext_;
    number_scan* ph_format_;
    text_scan* eaddr_;
    text_scan* eaddr_name_;
    text_scan* eaddr_pure_;
    text_scan* comment_;
};

const std::string tbl_fil_contact::name_ = tbl_fil_contact::table_name();

std::string tbl_fil_contact::table_name()
{
    static const std::string name = "fil_contact";
    return name;
}

bool tbl_fil_contact::check_prerequisites(const database& db)
{
    return db.has_tbl_fil();
}

tbl_fil_contact::tbl_fil_contact(const named_block_list& blocks, database& db) : database_(&db)
{
    columns& c = columns_;
    const auto mandatory = [&blocks](const char* name) {
        return std::make_unique<srv_fld_data_file_gen>(open_field<srv_fld_data_file_gen>(blocks, name));
    };
    const auto optional = [&blocks](const char* name) { return open_optional_field<srv_fld_data_file_gen>(blocks, name); };
    c.fil = std::make_unique<srv_ifld_data_file_gen>(open_field<srv_ifld_data_file_gen>(blocks, "fil"));
    c.type = mandatory("type");
    c.phone = mandatory("phone");
    c.eaddr = mandatory("eaddr");
    c.comment = mandatory("comment");
    c.grpname = optional("grpname");
    c.ph_ext = optional("ph_ext");
    c.ph_format = optional("ph_format");
    c.eaddr_name = optional("eaddr_name");
    c.eaddr_pure = optional("eaddr_pure");
}

tbl_fil_contact::~tbl_fil_contact() = default;

std::unique_ptr<tbl_fil_contact::i_query_cardscan> tbl_fil_contact::get_cardscan_query(database& db)
{
    if (const tbl_fil_contact* table = db.get_table<tbl_fil_contact>())
        return std::make_unique<query_cardscan>(table->columns_);
    const tbl_fil* filials = db.get_table<tbl_fil>();
    if (filials == nullptr)
        return std::make_unique<no_contact_query>();
    return std::make_unique<old_contact_query>(*filials, db.get_table<tbl_fil_phone>());
}

void tbl_fil_contact::add_contact_phone_filter(qit_table_filter& scan, const std::wstring& text, int mode) const
{
    scan.add_free_filter(contact_phone_filter(*this, text, mode));
}

std::unique_ptr<tbl_fil_contact::eaddr_reader> tbl_fil_contact::get_eaddr_reader() const
{
    return std::make_unique<eaddr_reader>(columns_.eaddr->get_data_file(), contact_text_cache);
}

std::unique_ptr<tbl_fil_contact::eaddr_pure_reader> tbl_fil_contact::get_eaddr_pure_reader() const
{
    if (!columns_.eaddr_pure)
        return nullptr;
    return std::make_unique<eaddr_pure_reader>(columns_.eaddr_pure->get_data_file(), contact_text_cache);
}

} // namespace VortData
