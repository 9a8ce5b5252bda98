#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "org_adprop": advertising properties of organizations within a rubric, rows grouped by the
// indexed "rub" and ascending by "org" inside a rubric; "ad_listpos" and optional banners,
// comments, links and warnings (rows of "ad_warnings"). Construction throws
// std::runtime_error "unavailable part requested: " + a missing mandatory column. Shared
// read-only; queries belong to one thread and must not outlive the table.
class tbl_adprop : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database&) { return true; }

    // One organization in a rubric. Values only after seek or find_org returned true; absent
    // columns give 0, texts null (also for an empty text).
    class i_query_orgadprop
    {
    public:
        virtual ~i_query_orgadprop() = default;
        virtual bool seek(std::uint32_t rub) = 0;
        // Walks forward over the rubric's rows; never back before the next seek.
        virtual bool find_org(std::uint32_t org) = 0;
        virtual std::uint32_t ad_listpos() = 0;
        virtual std::uint32_t ad_banner() = 0;
        virtual std::uint32_t ad_banner_warning() = 0;
        virtual const wchar_t* ad_microcomment() = 0;
        virtual std::uint32_t ad_microcomment_warning() = 0;
        virtual const wchar_t* ad_comment() = 0;
        virtual std::uint32_t ad_comment_warning() = 0;
        virtual const wchar_t* ad_link() = 0;
        virtual const wchar_t* ad_link_text() = 0;
    };
    // Every row of a rubric.
    class i_query_adpropscan
    {
    public:
        virtual ~i_query_adpropscan() = default;
        virtual bool seek(std::uint32_t rub) = 0;
        virtual bool next() = 0;
        virtual std::uint32_t org() = 0;
        virtual std::uint32_t ad_listpos() = 0;
        virtual std::uint32_t ad_banner() = 0;
        virtual const wchar_t* ad_microcomment() = 0;
    };
    class query_orgadprop;
    class query_adpropscan;

    tbl_adprop(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_orgadprop> get_query_orgadprop() const;
    std::unique_ptr<i_query_adpropscan> get_query_adpropscan() const;

private:
    srv_ifld_data_file_gen rub_;
    srv_fld_data_file_gen org_, ad_listpos_;
    std::unique_ptr<srv_fld_data_file_gen> ad_banner_, ad_banner_warning_, ad_microcomment_,
        ad_microcomment_warning_, ad_comment_, ad_comment_warning_, ad_link_, ad_link_text_;
};

} // namespace VortData
