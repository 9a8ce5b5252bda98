#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <functional>
#include <memory>
#include <string>

namespace VortData {

class database;
class srv_idx_impl;

// "ad_discounts": discounts and offers of organizations and filials: texts, a web coupon, a
// validity period, a warning (a row of "ad_warnings") and an optional picture number.
// Construction throws std::runtime_error "unavailable part requested: " + a missing mandatory
// column. Shared read-only; queries belong to one thread and must not outlive the table.
class tbl_ad_discounts : public table_base
{
public:
    static const std::string name_;

    // One discount handed to a scan callback; the texts are valid during the call only.
    struct discountdata
    {
        std::uint32_t row = 0;
        const wchar_t* header = nullptr;
        const wchar_t* description = nullptr;
        std::uint32_t warning = 0;
        std::uint32_t pict = 0;
        std::uint32_t begin_time = 0;
        std::uint32_t end_time = 0;
    };
    // True to go on.
    using discount_callback = std::function<bool(const discountdata&)>;

    // Values of the row of the last successful set_row.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual bool set_row(std::uint32_t row) = 0;
        virtual std::wstring header() = 0;
        virtual std::wstring description() = 0;
        virtual std::wstring conditions() = 0;
        virtual std::wstring promocode() = 0;
        virtual std::wstring web_coupon_href() = 0;
        virtual std::wstring web_coupon_alias() = 0;
        virtual std::uint32_t begin_time() = 0;
        virtual std::uint32_t end_time() = 0;
        virtual std::uint32_t warning() = 0;
        // 0 without the column.
        virtual std::uint32_t pict() = 0;
        virtual std::uint32_t row() = 0;
    };
    class query;

    tbl_ad_discounts(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query> get_query() const;

    // Hands the discount rows of a filial (organization) listed by "fil_to_discounts"
    // ("org_to_discounts") to `callback` in stored order until it returns false; unreachable
    // rows are skipped. Gives the number of calls: 0 without the index or an entry. An empty
    // callback throws std::bad_function_call at the first row.
    int scan_fil_discounts(const discount_callback& callback, std::uint32_t fil) const;
    int scan_org_discounts(const discount_callback& callback, std::uint32_t org) const;

private:
    int scan_discounts(const discount_callback& callback, const srv_idx_impl* index, std::uint32_t key) const;

    database* database_;
    srv_fld_data_file_gen header_, description_, conditions_, promocode_, web_coupon_href_, web_coupon_alias_;
    srv_fld_data_file_gen begin_time_, end_time_, warning_;
    std::unique_ptr<srv_fld_data_file_gen> pict_;
};

} // namespace VortData
