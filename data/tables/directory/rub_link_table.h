#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/directory/itf_rub.h"
#include "data/container/table_base.h"

#include <memory>

namespace VortData {

class named_block_list;

// The body shared by the rubric link tables: an indexed key column (named by the table) and
// "rub", both mandatory. Read-only after construction and shared by all threads. Construction
// throws std::runtime_error "unavailable part requested: " + the missing column.
class rub_link_table : public table_base, public itf_rub
{
public:
    class query;

    rub_link_table(const named_block_list& blocks, const char* key_column);
    ~rub_link_table() override;

    // A new query over the key's rubric rows, owned by the caller.
    std::unique_ptr<i_query_rub> get_query() const;

private:
    srv_ifld_data_file_gen key_;
    srv_fld_data_file_gen rub_;
};

} // namespace VortData
