#include "data/tables/directory/tbl_fil_indoor_plan.h"

#include "data/columns/field_block.h"
#include "data/columns/keyed_rows.h"

#include <array>

namespace VortData {

namespace {

constexpr std::uint32_t indoor_plan_cache_size = 0x4000;

const char* const column_names[tbl_fil_indoor_plan::column_count] = {
    "indoor_plan", "map_layer_id", "map_oid", "anchor_map_layer_id", "anchor_map_oid", "gen_anchor_map_layer_id",
    "gen_anchor_map_oid"};

} // namespace

class tbl_fil_indoor_plan::query_cardscan : public tbl_fil_indoor_plan::i_query_cardscan
{
public:
    query_cardscan(const srv_ifld_data_file_gen& fil, const std::vector<srv_fld_data_file_gen>& columns) : rows_(fil)
    {
        for (std::size_t i = 0; i < column_count; ++i)
            scans_[i] = add_column_scan<unsigned int, column_storage::separate, indoor_plan_cache_size>(rows_.scan(), columns[i]);
    }

    bool select(std::uint32_t fil) override { return rows_.select(fil); }
    std::uint32_t get_indoor_plan() override { return value(indoor_plan); }
    std::uint32_t get_map_layer_id() override { return value(map_layer_id); }
    std::uint32_t get_map_oid() override { return value(map_oid); }
    std::uint32_t get_anchor_map_layer_id() override { return value(anchor_map_layer_id); }
    std::uint32_t get_anchor_map_oid() override { return value(anchor_map_oid); }
    std::uint32_t get_gen_anchor_map_layer_id() override { return value(gen_anchor_map_layer_id); }
    std::uint32_t get_gen_anchor_map_oid() override { return value(gen_anchor_map_oid); }

private:
    std::uint32_t value(column c) { return scans_[c]->value(); }

    keyed_rows<column_storage::separate, indoor_plan_cache_size> rows_;
    std::array<qit_table_scan::data_field_base<unsigned int>*, column_count> scans_{};   // owned by rows_
};

const std::string tbl_fil_indoor_plan::name_ = tbl_fil_indoor_plan::table_name();

std::string tbl_fil_indoor_plan::table_name()
{
    static const std::string name = "fil_indoor_plan";
    return name;
}

tbl_fil_indoor_plan::tbl_fil_indoor_plan(const named_block_list& blocks, database&)
    : fil_(open_field<srv_ifld_data_file_gen>(blocks, "fil"))
{
    columns_.reserve(column_count);
    for (const char* name : column_names)
        columns_.push_back(open_field<srv_fld_data_file_gen>(blocks, name));
}

tbl_fil_indoor_plan::~tbl_fil_indoor_plan() = default;

std::unique_ptr<tbl_fil_indoor_plan::i_query_cardscan> tbl_fil_indoor_plan::get_cardscan_query() const
{
    return std::make_unique<query_cardscan>(fil_, columns_);
}

} // namespace VortData
