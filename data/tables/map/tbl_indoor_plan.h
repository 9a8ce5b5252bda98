#pragma once

#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"
#include "data/unicore/type_tag.h"

#include <memory>
#include <string>

namespace VortData {

class database;

// "indoor_plan": the floor plans of buildings, rows grouped by the building's map object id
// ("building_map_oid", indexed), with "plan_id", "name" and "default", all mandatory.
// Construction throws std::runtime_error "unavailable part requested: " + the missing column.
// Shared read-only; queries belong to one thread and must not outlive the table.
class tbl_indoor_plan : public table_base, public table_with_uid
{
public:
    static const std::string name_;
    static std::string table_name();

    // Getters only after select_row, select or next returned true.
    class i_query_cardscan
    {
    public:
        virtual ~i_query_cardscan() = default;
        // Exactly `row`; a following next is false.
        virtual bool select_row(std::uint32_t row) = 0;
        // The first plan of a building; false when it has none.
        virtual bool select(std::uint32_t building_map_oid) = 0;
        virtual std::uint32_t get_building_map_oid() = 0;
        virtual std::uint32_t get_plan_id() = 0;
        // Valid until the query moves.
        virtual const wchar_t* get_name() = 0;
        virtual bool is_default() = 0;
        virtual std::uint32_t current_row() = 0;
        virtual bool next() = 0;
    };
    class query_cardscan;

    tbl_indoor_plan(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_cardscan> get_cardscan_query() const;

private:
    srv_ifld_data_file_gen building_map_oid_;
    srv_fld_data_file_gen plan_id_, name_column_, default_;
};

} // namespace VortData
