#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// Pairs of a third-level rubric and one extra attribute (block "rub3_extra_attr", objects
// "inf:rub3_extra_attr"): the rubric "rub3", the attribute's tag "attr_tag" and its display
// name "attr_name", plus uids. Needs no other table. Read-only after construction and shared by
// all threads; queries belong to one thread each and must not outlive the table. Construction
// throws std::runtime_error "unavailable part requested: " + the missing column.
class tbl_rub3_extra_attr : public table_base, public table_with_uid
{
public:
    // Values only after set_row returned true; texts stay valid until the next set_row.
    // Column read errors of damaged data pass through.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        // False when the table has no such row.
        virtual bool set_row(std::uint32_t row) = 0;
        virtual std::uint32_t rub3() = 0;
        virtual const char* attr_tag() = 0;
        virtual const wchar_t* attr_name() = 0;
    };
    class query;

    static const std::string name_;
    static std::string table_name();

    tbl_rub3_extra_attr(const named_block_list& blocks, database& db);
    ~tbl_rub3_extra_attr() override;

    std::unique_ptr<i_query> get_query() const;

private:
    srv_fld_data_file_gen rub3_;
    srv_fld_data_file_gen attr_tag_;
    srv_fld_data_file_gen attr_name_;
};

} // namespace VortData
