#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/object_uid.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"
#include "data/tables/address/tbl_address_elem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VortData {

class database;
class named_block_list;

// The filial table "fil": one row per branch of an organization; the row is the filial's id.
// Rows ascend by organization ("org"), so an organization's filials are consecutive rows.
// Needs the organization table ("org"). Read-only after construction and shared by all threads;
// its queries belong to one thread each, copy the readers they need and must not outlive the
// database. Construction throws std::runtime_error "unavailable part requested: org|office"
// without a mandatory column and the openers' errors for malformed ones.
class tbl_fil : public table_base, public table_with_uid
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    // Filial row to organization and the run of an organization's filials.
    class i_query_org
    {
    public:
        virtual ~i_query_org() = default;
        // 0 for a row outside the table.
        virtual std::uint32_t org_of(std::uint32_t fil) = 0;
        // The organization's first filial row; 0 when it has none.
        virtual std::uint32_t first_fil(std::uint32_t org) = 0;
        // Rows left in the current organization's run from the current row (after first_fil:
        // the organization's filial count).
        virtual std::uint32_t fil_count() = 0;
    };

    // Card scans: select (organization id) stands on the organization's first filial;
    // select_row (filial row) on exactly that row. Getters only after a positioning that
    // returned true; texts stay valid until the query moves.
    class i_query_cardscan
    {
    public:
        virtual ~i_query_cardscan() = default;
        virtual bool select(std::uint32_t org) = 0;
        virtual bool select_row(std::uint32_t fil) = 0;
        virtual std::uint32_t current_row() = 0;
        virtual const wchar_t* get_title() = 0;                          // empty without the column
        virtual const std::vector<tbl_address_elem::address_entry>& get_addresses() = 0; // empty: none
        virtual std::uint32_t get_address_map_oid() = 0;
        virtual bool has_address_position() = 0;
        virtual std::int32_t get_address_x() = 0;   // only while has_address_position()
        virtual std::int32_t get_address_y() = 0;
        virtual const wchar_t* get_office() = 0;
        virtual const wchar_t* get_ad_comment() = 0;                     // null without the column
        virtual std::uint32_t get_ad_comment_warning() = 0;
        virtual const wchar_t* get_http() = 0;                           // empty without the column
        virtual const wchar_t* get_mailto() = 0;                         // empty without the column
        // The organization's next filial after select; false after select_row.
        virtual bool next() = 0;
        virtual std::uint32_t get_wrk_time() = 0;
        virtual const wchar_t* get_wrk_time_comment() = 0;               // null without the column
        virtual bool is_real_fil() = 0;                                  // true without the column
        virtual bool get_show_rovena_link() = 0;
        virtual std::uint32_t get_rovena_review_count() = 0;
        virtual const wchar_t* get_plusone_link() = 0;                   // null without the column
        virtual const wchar_t* get_plusone_alias() = 0;
        virtual object_uid get_uid() = 0;                                // {0, 0} without either column
        virtual const wchar_t* get_ad_comment_html() = 0;
        virtual const char* get_extra() = 0;                             // null without the column
        virtual const char* get_xfilters() = 0;
    };

    // Whether some filial of an organization has a non-empty advertising comment.
    class i_query_basecardscan
    {
    public:
        virtual ~i_query_basecardscan() = default;
        virtual bool select(std::uint32_t org) = 0;
        virtual bool has_ad_comment() = 0;
    };

    class i_query_fastcardscan
    {
    public:
        virtual ~i_query_fastcardscan() = default;
        virtual bool select(std::uint32_t org) = 0;
        virtual bool select_row(std::uint32_t fil) = 0;
        virtual std::uint32_t get_wrk_time() = 0;
        virtual bool get_show_rovena_link() = 0;
        virtual std::uint32_t get_rovena_review_count() = 0;
    };

    class i_query_fastcardscan_extra_attr
    {
    public:
        virtual ~i_query_fastcardscan_extra_attr() = default;
        virtual bool select_row(std::uint32_t fil) = 0;
        virtual const char* get_xfilters() = 0;
    };

    class i_query_fastcardscan_wrk_time
    {
    public:
        virtual ~i_query_fastcardscan_wrk_time() = default;
        virtual bool select_row(std::uint32_t fil) = 0;
        virtual std::uint32_t get_wrk_time() = 0;
    };

    class query_org;
    class query_cardscan;
    class query_basecardscan;
    class query_fastcardscan;
    class query_fastcardscan_extra_attr;
    class query_fastcardscan_wrk_time;

    tbl_fil(const named_block_list& blocks, database& db);
    ~tbl_fil() override;

    // The number of filial rows.
    std::uint32_t row_count() const;
    // The ".meta" texts of "extra" and "xfilters"; empty without the column or its ".meta".
    const std::string& extra_meta() const { return extra_meta_; }
    const std::string& xfilters_meta() const { return xfilters_meta_; }

    std::unique_ptr<i_query_org> get_org_query() const;
    // 0 for a row outside the table.
    std::uint32_t org_of_fil(std::uint32_t fil) const;

    std::unique_ptr<i_query_cardscan> get_cardscan_query() const;
    std::unique_ptr<i_query_basecardscan> get_basecardscan_query() const;
    std::unique_ptr<i_query_fastcardscan> get_fastcardscan_query() const;
    std::unique_ptr<i_query_fastcardscan_extra_attr> get_fastcardscan_extra_attr_query() const;
    std::unique_ptr<i_query_fastcardscan_wrk_time> get_fastcardscan_wrk_time_query() const;

    // The columns, for the card scans; optional ones are null when absent.
    struct columns
    {
        std::unique_ptr<srv_ifld_data_file_gen> org;
        std::unique_ptr<srv_fld_data_file_gen> office, ad_comment, title, http, mailto, wrk_time, wrk_time_comment,
            real_fil, ad_comment_warning, show_rovena_link, rovena_review_count, plusone_link, plusone_alias,
            ad_comment_html, extra, xfilters, uid_gtk, uid_pk;
    };
    const columns& fields() const { return columns_; }
    database& owner() const { return *database_; }

private:
    columns columns_;
    database* database_;
    std::string extra_meta_;      // read at construction: no lock needed afterwards
    std::string xfilters_meta_;
};

} // namespace VortData
