#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VortData {

class database;
class district_filial_sets;
class i_filter_spatial;
class named_block_list;
class srv_idx_impl;

// The organizations (block "org", objects "inf:org"): name, id, advertising and discount
// attributes, counts and flags; required "name" and "id", every other column optional.
// Read-only after construction and shared by all threads; its own reads and enumerations build
// their readers per call, so any thread may call them. Queries belong to one thread each and
// must not outlive the table. Construction throws std::runtime_error
// "unavailable part requested: " + the missing column. Rows from 1; 0 is no organization; a
// row the table lacks reads 0, false, null or "".
class tbl_org : public table_base, public table_with_uid
{
public:
    // The card of one organization: getters read the row of the last successful select (false
    // for row 0 and rows past the table; the getters are meaningless then). Texts stay valid
    // until the next select; an absent text column gives null.
    class i_query_cardscan
    {
    public:
        virtual ~i_query_cardscan() = default;
        virtual bool select(std::uint32_t row) = 0;
        virtual std::uint32_t get_id() = 0;
        virtual std::uint32_t get_ad_level() = 0;
        virtual std::uint32_t get_ad_file() = 0;
        virtual const wchar_t* get_name() = 0;
        virtual const wchar_t* get_ad_comment() = 0;
        virtual std::uint32_t get_ad_comment_warning() = 0;
        virtual const wchar_t* get_ad_microcomment() = 0;
        virtual std::uint32_t get_ad_microcomment_warning() = 0;
        virtual std::uint32_t get_ad_banner_warning() = 0;
        virtual const wchar_t* get_ad_comment_html() = 0;
        virtual bool has_ad_discount_file() = 0;
        virtual std::uint32_t get_real_fil_count() = 0;
        virtual bool has_discounts() = 0;
        virtual bool is_service() = 0;
        virtual std::uint32_t get_main_plusone_fil() = 0;
    };
    class i_query_info
    {
    public:
        virtual ~i_query_info() = default;
        // "" when the row cannot be read.
        virtual std::wstring get_name(std::uint32_t row) = 0;
    };
    class i_query_popularity
    {
    public:
        virtual ~i_query_popularity() = default;
        virtual std::uint32_t get_popularity(std::uint32_t row) = 0;
    };
    class i_query_real_fil_count
    {
    public:
        virtual ~i_query_real_fil_count() = default;
        virtual std::uint32_t get_real_fil_count(std::uint32_t row) = 0;
    };
    class i_org_listpos
    {
    public:
        virtual ~i_org_listpos() = default;
        virtual std::uint32_t get_listpos(std::uint32_t row) = 0;
    };
    class query_cardscan;
    class query_info;
    class query_popularity;
    class query_popularity_dummy;
    class query_real_fil_count;
    class org_listpos;

    struct article
    {
        std::uint32_t file = 0;
        std::wstring article;
    };

    // One filial of an organization record.
    struct orgdata_fil
    {
        explicit orgdata_fil(std::uint32_t row = 0) : fil(row) {}
        std::uint32_t fil;
        bool always_show = false;   // in the organization's always-show list
        bool added = false;         // only from that list, not found by the enumeration
        bool has_coords = false;
        int x = 0, y = 0;           // map coordinates of the filial's address when has_coords
        std::uint32_t located = 0;  // non-zero when the filial's address was found
    };

    // One organization handed to an enumeration's callback. Texts and fils are valid during
    // the callback only.
    struct orgdata
    {
        std::uint32_t row = 0;
        const wchar_t* name = nullptr;
        bool adv = false;
        bool has_ad_discount_file = false;
        std::vector<orgdata_fil> fils;   // ascending by filial row
        std::uint32_t id = 0;
        int ad_kind = 0;                 // 0 none, 1 advertising file, 2 advertising comment
        const wchar_t* ad_microcomment = nullptr;
        std::uint32_t ad_microcomment_warning = 0;
        std::uint32_t ad_listpos = 0;
        std::uint32_t ad_file = 0;
        std::uint32_t ad_level = 0;
        std::uint32_t ad_banner = 0;
        std::uint32_t ad_banner_warning = 0;
        bool mark1 = true;
        bool mark2 = false;
        std::uint32_t main_plusone_fil = 0;
    };

    // A caller's row filter for the organization list: 0 accepts the row, n > 0 skips to
    // row + n, -1 rejects every later row. Shared between owners.
    class i_external_index_filter
    {
    public:
        virtual ~i_external_index_filter() = default;
        virtual int distance_to_accepted(unsigned int row) = 0;
    };

    // The organization list by parameters (tbl_org_list.h).
    class i_list_by_params;
    class list_by_params;
    class orgdata_builder;

    using org_callback = boost::function<bool(const orgdata&)>;
    using name_callback = boost::function<bool(unsigned int row, const wchar_t* name)>;

    static const std::string name_;
    static std::string table_name();
    // Every data file.
    static bool check_version(const database&) { return true; }
    static bool check_prerequisites(const database& db) { return check_version(db); }

    tbl_org(const named_block_list& blocks, database& db);
    ~tbl_org() override;

    std::unique_ptr<i_query_cardscan> get_cardscan_query() const;
    std::unique_ptr<i_query_info> get_info_query() const;
    // A dummy answering 0 without "popularity".
    std::unique_ptr<i_query_popularity> get_popularity_query() const;
    std::unique_ptr<i_org_listpos> get_listpos_query() const;
    // Null without "real_fil_count".
    std::unique_ptr<i_query_real_fil_count> get_real_fil_count_query() const;
    std::unique_ptr<i_list_by_params> get_list_by_params_query() const;

    std::uint32_t row_count() const;
    std::wstring name_of(std::uint32_t row) const;
    std::uint32_t get_real_fil_count(std::uint32_t row) const;
    // Always a record: file 0 and "" without the discount columns or the row.
    std::unique_ptr<article> get_discount_article(std::uint32_t row) const;
    // Null unless the row has a non-zero "ad_file" and a non-empty "ad_article".
    std::unique_ptr<article> get_ad_article(std::uint32_t row) const;

    // Enumerations: each hands organizations to `callback` until it returns false and returns
    // how many it handed over (get_names: how many calls returned true). An empty callback
    // throws boost::bad_function_call at the first delivery; callback exceptions pass through.
    unsigned int get_by_name(org_callback callback, const wchar_t* text) const;
    unsigned int get_names(name_callback callback, const wchar_t* text) const;
    unsigned int get_firstpage(org_callback callback) const;
    unsigned int get_by_org(org_callback callback, std::uint32_t row) const;
    unsigned int get_by_index(org_callback callback, const srv_idx_impl* index, std::uint32_t key) const;
    unsigned int get_by_rub(org_callback callback, std::uint32_t rubric) const;
    unsigned int get_by_fil(org_callback callback, std::uint32_t fil) const;

    database& db() const { return *database_; }
    // The filials and organizations of each district, kept for repeated lists.
    district_filial_sets& district_sets() const { return *district_sets_; }

    // The columns; optional ones are null when absent.
    struct columns
    {
        std::unique_ptr<srv_fld_data_file_gen> adv, ad_comment, ad_article, ad_banner, ad_banner_warning,
            ad_comment_html, ad_level, ad_listpos, ad_discount_file, ad_discount_article, ad_file, real_fil_count,
            ad_microcomment, ad_microcomment_warning, ad_comment_warning, has_discounts, popularity, is_service,
            main_plusone_fil;
    };
    const srv_fld_data_file_gen& name_field() const { return name_column_; }
    const srv_fld_data_file_gen& id_field() const { return id_column_; }
    const columns& optional() const { return optional_; }

private:
    database* database_;
    srv_fld_data_file_gen name_column_;
    srv_fld_data_file_gen id_column_;
    columns optional_;
    std::unique_ptr<district_filial_sets> district_sets_;
};

} // namespace VortData
