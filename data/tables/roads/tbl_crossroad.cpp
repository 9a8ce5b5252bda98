#include "data/tables/roads/tbl_crossroad.h"

#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"

namespace VortData {

class tbl_crossroad::query_crossroad : public tbl_crossroad::i_query_crossroad
{
public:
    explicit query_crossroad(const tbl_crossroad& table) : table_(&table), importance_(table.importance_field()) {}

    const std::wstring& name(std::uint32_t row) override { return map_oid_query().name(row); }
    std::uint32_t map_oid(std::uint32_t row) override { return map_oid_query().map_oid(row); }
    std::uint32_t importance(std::uint32_t row) override { return importance_.at(row); }

private:
    i_query_map_oid& map_oid_query()
    {
        if (!map_oid_)
            map_oid_ = table_->get_map_oid_query();
        return *map_oid_;
    }

    const tbl_crossroad* table_;
    std::unique_ptr<i_query_map_oid> map_oid_;   // made on first use
    column_reader<unsigned int, column_storage::grouped, 16384> importance_;
};

const std::string& tbl_crossroad::table_name()
{
    static const std::string name = "crossroad";
    return name;
}

const std::string tbl_crossroad::name_ = tbl_crossroad::table_name();

tbl_crossroad::tbl_crossroad(const named_block_list& blocks, database& db)
    : srv_map_dictionary_impl(blocks, db.language_operations()),
      table_with_uid(blocks, db),
      importance_(open_field<srv_fld_data_file_gen>(blocks, "importance"))
{
}

tbl_crossroad::~tbl_crossroad() = default;

std::unique_ptr<tbl_crossroad::i_query_crossroad> tbl_crossroad::get_crossroad_query() const
{
    return std::make_unique<query_crossroad>(*this);
}

} // namespace VortData
