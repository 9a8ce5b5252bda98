#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/srv_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VortData {

class database;
class named_block_list;

// The third-level rubrics (block "rub3", objects "inf:rub3"): names, uids, the required parent
// link "rub2" (rows stored in parent order) and optional numbers. Opens only when "rub2" and
// "rub1" are present too. Read-only after construction and shared by all threads; queries
// belong to one thread each and must not outlive the table. Construction throws
// std::runtime_error "unavailable part requested: " + the missing column ("name", "rub2").
// Every number read answers 0 for a row without a value.
class tbl_rub3 : public srv_dictionary_impl, public table_with_uid
{
public:
    class i_query_rub2
    {
    public:
        virtual ~i_query_rub2() = default;
        virtual std::uint32_t rub2_of(std::uint32_t row) = 0;
        // The first third-level row under a second-level row; 0 when none.
        virtual std::uint32_t find_rub2(std::uint32_t rub2) = 0;
        virtual std::uint32_t found_count() = 0;
    };
    class i_query_priority
    {
    public:
        virtual ~i_query_priority() = default;
        virtual std::wstring name(std::uint32_t row) = 0;
        virtual std::uint32_t priority(std::uint32_t row) = 0;
    };
    class i_query_popularity
    {
    public:
        virtual ~i_query_popularity() = default;
        virtual std::uint32_t popularity(std::uint32_t row) = 0;
    };
    class i_query_real_fil_count
    {
    public:
        virtual ~i_query_real_fil_count() = default;
        virtual std::uint32_t real_fil_count(std::uint32_t row) = 0;
    };
    class i_query_rub3_id
    {
    public:
        virtual ~i_query_rub3_id() = default;
        virtual std::uint32_t rub3_id(std::uint32_t row) = 0;
    };
    class i_query_ads_distance_limit
    {
    public:
        virtual ~i_query_ads_distance_limit() = default;
        virtual std::uint32_t ads_distance_limit(std::uint32_t row) = 0;
    };
    class query_rub2;
    class query_priority;
    class query_popularity;
    class query_popularity_dummy;
    class query_real_fil_count;
    class query_rub3_id;
    class query_ads_distance_limit;

    // Walk callbacks: true asks for the next item. Texts are valid during the call.
    using name_callback = boost::function<bool(unsigned int row, const wchar_t* name)>;
    using pair_callback =
        boost::function<bool(unsigned int rub2, const wchar_t* rub2_name, unsigned int rub3, const wchar_t* rub3_name)>;
    // Match kinds of scan_tree.
    enum match_kind { match_all = 0, match_rub2_name = 2, match_name = 3, match_alias = 4 };
    using tree_callback = boost::function<bool(unsigned int rub1, const wchar_t* rub1_name, unsigned int rub2,
                                               const wchar_t* rub2_name, unsigned int rub3, const wchar_t* rub3_name,
                                               std::vector<std::wstring>& matched_texts, int kind)>;

    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    tbl_rub3(const named_block_list& blocks, database& db);
    ~tbl_rub3() override;

    std::unique_ptr<i_query_rub2> get_rub2_query() const;
    // Null when the table lacks the column (the popularity query: a dummy answering 0).
    std::unique_ptr<i_query_priority> get_priority_query() const;
    std::unique_ptr<i_query_popularity> get_popularity_query() const;
    std::unique_ptr<i_query_real_fil_count> get_real_fil_count_query() const;
    std::unique_ptr<i_query_rub3_id> get_rub3_id_query() const;
    std::unique_ptr<i_query_ads_distance_limit> get_ads_distance_limit_query() const;

    // One-row reads through a temporary reader; 0 without the column or the value.
    std::uint32_t real_fil_count(std::uint32_t row) const;
    std::uint32_t rub3_id(std::uint32_t row) const;
    std::uint32_t logo_layer(std::uint32_t row) const;

    // Walks. Each returns the number of callback calls, the one that returned false included;
    // an empty callback throws boost::bad_function_call at the first delivery. Must not be
    // called from a table constructor (they fetch the sibling tables). Column read errors pass
    // through.
    // The rubrics whose name holds `text` (all for null or empty), in natural name order.
    unsigned int scan_names_sorted(const name_callback& callback, const wchar_t* text) const;
    // The rubrics under one second-level rubric, in row order.
    unsigned int scan_rub2(const name_callback& callback, std::uint32_t rub2) const;
    // The (second-level, third-level) pairs under one first-level rubric, over every
    // second-level rubric of it (those without third-level rubrics are passed over).
    unsigned int scan_rub1(const pair_callback& callback, std::uint32_t rub1) const;
    // The whole tree with valid parent links in row order, optionally narrowed by `text` found
    // in the rubric's name, its aliases or keywords (use_aliases), or its parent's name.
    unsigned int scan_tree(const tree_callback& callback, const wchar_t* text, bool use_aliases) const;

    const srv_ifld_data_file_gen& rub2_field() const { return rub2_; }

private:
    database* database_;
    srv_ifld_data_file_gen rub2_;
    std::unique_ptr<srv_fld_data_file_gen> id_;
    std::unique_ptr<srv_fld_data_file_gen> real_fil_count_;
    std::unique_ptr<srv_fld_data_file_gen> logo_layer_;
    std::unique_ptr<srv_fld_data_file_gen> priority_;
    std::unique_ptr<srv_fld_data_file_gen> popularity_;
    std::unique_ptr<srv_fld_data_file_gen> ads_distance_limit_;
};

} // namespace VortData
