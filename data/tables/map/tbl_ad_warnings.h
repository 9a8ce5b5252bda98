#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "ad_warnings": advertising warning texts ("warning", mandatory), one per row; other tables
// store its rows (0: no warning). Construction throws std::runtime_error "unavailable part
// requested: warning" without it. Shared read-only; queries belong to one thread.
class tbl_ad_warnings : public table_base
{
public:
    static const std::string name_;

    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual bool set_row(std::uint32_t row) = 0;
        // Valid until the next set_row.
        virtual const wchar_t* warning() = 0;
    };
    class query;

    tbl_ad_warnings(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query> get_query() const;

private:
    srv_fld_data_file_gen warning_;
};

} // namespace VortData
