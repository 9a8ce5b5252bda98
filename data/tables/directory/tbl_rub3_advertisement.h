#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/columns/row_range.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// Advertisements of the third-level rubrics (block "rub3_advertisement", objects
// "inf:rub3_advertisement"): per row its rubric (indexed "rub", rows stored by rubric), the
// advertiser organization "org", "caption", "text" and an optional "warning" number, plus uids.
// Needs no other table. Read-only after construction and shared by all threads; queries belong
// to one thread each and must not outlive the table. Construction throws std::runtime_error
// "unavailable part requested: " + the missing column. Unreachable rows give 0, false or empty
// texts; column read errors of damaged data pass through.
class tbl_rub3_advertisement : public table_base, public table_with_uid
{
public:
    // Every column of one row. Values only after set_row returned true; texts stay valid
    // until the next set_row.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual bool set_row(std::uint32_t row) = 0;
        virtual std::uint32_t org() = 0;
        virtual const wchar_t* caption() = 0;
        virtual const wchar_t* text() = 0;
        // 0 without the "warning" column.
        virtual std::uint32_t warning() = 0;
    };
    // Per-row reads, each needing no positioning.
    class i_query_by_rub
    {
    public:
        virtual ~i_query_by_rub() = default;
        // The run of advertisement rows of a rubric; {1, 0} when it has none.
        virtual row_range rows_of_rub(std::uint32_t rub) = 0;
        virtual std::uint32_t org(std::uint32_t row) = 0;
        virtual std::wstring caption(std::uint32_t row) = 0;
        virtual std::wstring text(std::uint32_t row) = 0;
        virtual std::uint32_t warning(std::uint32_t row) = 0;
    };
    // The advertisement rows of one rubric, in order. row() only after first or next
    // returned true.
    class i_query_rub_advertisement
    {
    public:
        virtual ~i_query_rub_advertisement() = default;
        virtual bool first(std::uint32_t rub) = 0;
        virtual bool next() = 0;
        virtual std::uint32_t row() = 0;
    };
    class query;
    class query_by_rub;
    class query_rub_advertisement;

    static const std::string name_;
    static std::string table_name();

    tbl_rub3_advertisement(const named_block_list& blocks, database& db);
    ~tbl_rub3_advertisement() override;

    std::unique_ptr<i_query> get_query() const;
    std::unique_ptr<i_query_by_rub> get_by_rub_query() const;
    std::unique_ptr<i_query_rub_advertisement> get_rub_advertisement_query() const;

private:
    srv_ifld_data_file_gen rub_;
    srv_fld_data_file_gen org_;
    srv_fld_data_file_gen caption_;
    srv_fld_data_file_gen text_;
    std::unique_ptr<srv_fld_data_file_gen> warning_;
};

} // namespace VortData
