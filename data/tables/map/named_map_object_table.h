#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"

#include <memory>

namespace VortData {

class database;

// The layout of the tables of named map objects (landmarks, parkings): mandatory "name",
// "map_oid" and "description" (lines joined by "<br>") with optional uid columns.
// Construction throws std::runtime_error "unavailable part requested: " + the missing column.
// Shared read-only; queries belong to one thread and must not outlive the table.
class named_map_object_table : public table_base, public table_with_uid
{
public:
    // Getters only after select_row returned true; texts valid until the query moves.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual bool select_row(std::uint32_t row) = 0;
        virtual const wchar_t* get_name() = 0;
        virtual std::uint32_t get_map_oid() = 0;
        virtual const wchar_t* get_description() = 0;
    };
    class query;

    std::unique_ptr<i_query> make_query() const;

protected:
    named_map_object_table(const named_block_list& blocks, database& db);

private:
    srv_fld_data_file_gen name_column_, map_oid_, description_;
    database* database_;
};

} // namespace VortData
