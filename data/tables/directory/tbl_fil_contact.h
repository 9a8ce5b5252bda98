#pragma once

#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;
class qit_table_filter;

// "fil_contact": the contacts of every filial (phones, faxes, e-mail, web, messengers), rows
// grouped by filial in display order. "type" holds the kind as a lower-case letter code ('p'
// phone, 'f' fax, 'm' mail, 'w' web, ...). Needs "fil" with "org". Shared and read-only;
// queries, readers and filters belong to one thread and must not outlive the database.
// Construction throws std::runtime_error "unavailable part requested: " + a missing mandatory
// column ("fil", "type", "phone", "eaddr", "comment").
class tbl_fil_contact : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    // Kind codes of "type".
    enum kind : std::uint32_t {
        kind_phone = 'p', kind_fax = 'f', kind_mail = 'm', kind_web = 'w', kind_facebook = 'a',
        kind_instagram = 'n', kind_twitter = 't', kind_vkontakte = 'v', kind_skype = 's', kind_jabber = 'j',
        kind_icq = 'i', kind_post_office_box = 'b'
    };

    // The contacts of one filial. Getters only after select or next returned true; texts are
    // never null (empty for an absent column) and stay valid until the query moves.
    class i_query_cardscan
    {
    public:
        virtual ~i_query_cardscan() = default;
        virtual bool select(std::uint32_t fil) = 0;
        virtual const wchar_t* get_grpname() = 0;
        virtual std::uint32_t get_type() = 0;
        virtual std::wstring get_phone() = 0;
        virtual const wchar_t* get_ph_ext() = 0;
        virtual std::uint32_t get_ph_format() = 0;
        virtual const wchar_t* get_eaddr() = 0;
        virtual const wchar_t* get_eaddr_name() = 0;
        virtual const wchar_t* get_eaddr_pure() = 0;
        virtual const wchar_t* get_comment() = 0;
        virtual bool next() = 0;
    };
    class query_cardscan;

    using eaddr_reader = srv_field_separate_val_file<const wchar_t*, srv_fld_data_file_gen::data_file>;
    using eaddr_pure_reader = srv_field_grouped_val_file<const wchar_t*, srv_fld_data_file_gen::data_file>;

    tbl_fil_contact(const named_block_list& blocks, database& db);
    ~tbl_fil_contact() override;

    // The contact query of the data file: over "fil_contact" when it opens, else over the
    // filial phone table and the filial card's "http" and "mailto"; without a filial table a
    // query whose select is always false. Never null.
    static std::unique_ptr<i_query_cardscan> get_cardscan_query(database& db);

    // Adds to `scan` (built by the caller over this table) a filter keeping the rows whose
    // phone matches the typed text (mode as for filter_phone), laid out with their format.
    void add_contact_phone_filter(qit_table_filter& scan, const std::wstring& text, int mode) const;
    std::unique_ptr<eaddr_reader> get_eaddr_reader() const;
    // Null without "eaddr_pure".
    std::unique_ptr<eaddr_pure_reader> get_eaddr_pure_reader() const;

    struct columns
    {
        std::unique_ptr<srv_ifld_data_file_gen> fil;
        std::unique_ptr<srv_fld_data_file_gen> type, phone, eaddr, comment;                       // mandatory
        std::unique_ptr<srv_fld_data_file_gen> grpname, ph_ext, ph_format, eaddr_name, eaddr_pure; // optional
    };
    const columns& fields() const { return columns_; }
    database& owner() const { return *database_; }

private:
    columns columns_;
    database* database_;
};

} // namespace VortData
