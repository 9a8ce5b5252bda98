#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The names of the kinds of service (block "service_org_type", required column "name").
// Needs no other table. Read-only after construction and shared by all threads; queries belong
// to one thread each and must not outlive the table. Construction throws std::runtime_error
// "unavailable part requested: name" without the column.
class tbl_service_org_type : public table_base
{
public:
    // name() only after set_row returned true; the text stays valid until the next set_row.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        // False when the table has no such row.
        virtual bool set_row(std::uint32_t row) = 0;
        virtual const wchar_t* name() = 0;
    };
    class query;

    static const std::string name_;

    // The database is not kept.
    tbl_service_org_type(const named_block_list& blocks, database& db);
    ~tbl_service_org_type() override;

    std::unique_ptr<i_query> get_query() const;

private:
    srv_fld_data_file_gen name_column_;
};

} // namespace VortData
