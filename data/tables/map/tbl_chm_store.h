#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>
#include <vector>

namespace VortData {

class database;

// "chm_store": one byte string per row ("data", mandatory; an organization's article).
// Construction throws std::runtime_error "unavailable part requested: data" without it.
// Shared read-only; queries belong to one thread and must not outlive the table.
class tbl_chm_store : public table_base
{
public:
    static const std::string name_;

    class i_query
    {
    public:
        virtual ~i_query() = default;
        // False when the row cannot be reached.
        virtual bool seek(std::uint32_t row) = 0;
        // The row's bytes, read once per row; valid until the next seek.
        virtual const std::vector<unsigned char>& data() = 0;
    };
    class query;

    tbl_chm_store(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query> get_query() const;

private:
    srv_fld_data_file_gen data_;
};

} // namespace VortData
