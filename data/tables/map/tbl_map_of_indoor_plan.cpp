#include "data/tables/map/tbl_map_of_gen_indoor_plan.h"
#include "data/tables/map/tbl_map_of_indoor_plan.h"

namespace VortData {

namespace {

// A row of `key`'s map oid with `key`'s layer id, through any query with select, next and
// get_map_layer_id; false without a query.
template <class Query>
bool has_row_in_layer(Query* query, const map_object_key& key)
{
    if (query == nullptr)
        return false;
    for (bool found = query->select(key.map_oid); found; found = query->next())
        if (query->get_map_layer_id() == key.layer_id)
            return true;
    return false;
}

} // namespace

const std::string tbl_map_of_indoor_plan::name_ = "map_of_indoor_plan";
const std::string tbl_map_of_gen_indoor_plan::name_ = "map_of_gen_indoor_plan";

class tbl_map_of_indoor_plan::query_map_of_indoor_plan : public tbl_map_of_indoor_plan::i_query_map_of_indoor_plan
{
public:
    explicit query_map_of_indoor_plan(const tbl_map_of_indoor_plan& table) : cursor_(table, {0x4000, 0x4000}) {}
    bool select(std::uint32_t map_oid) override { return cursor_.select(map_oid); }
    std::uint32_t get_map_layer_id() override { return cursor_.value(0); }
    std::uint32_t get_indoor_plan() override { return cursor_.value(1); }
    bool next() override { return cursor_.next(); }

private:
    cursor cursor_;
};

class tbl_map_of_gen_indoor_plan::query : public tbl_map_of_gen_indoor_plan::i_query
{
public:
    explicit query(const tbl_map_of_gen_indoor_plan& table) : cursor_(table, {0x4000, 0x4000}) {}
    bool select(std::uint32_t map_oid) override { return cursor_.select(map_oid); }
    std::uint32_t get_map_layer_id() override { return cursor_.value(0); }
    std::uint32_t get_building_map_oid() override { return cursor_.value(1); }
    bool next() override { return cursor_.next(); }

private:
    cursor cursor_;
};

tbl_map_of_indoor_plan::tbl_map_of_indoor_plan(const named_block_list& blocks, database&)
    : map_link_table<2>(blocks, {"map_oid", "map_layer_id", "indoor_plan"})
{
}

std::unique_ptr<tbl_map_of_indoor_plan::i_query_map_of_indoor_plan>
tbl_map_of_indoor_plan::get_map_of_indoor_plan_query() const
{
    return std::make_unique<query_map_of_indoor_plan>(*this);
}

bool tbl_map_of_indoor_plan::is_on_plan(i_query_map_of_indoor_plan* query, const map_object_key& key)
{
    return has_row_in_layer(query, key);
}

tbl_map_of_gen_indoor_plan::tbl_map_of_gen_indoor_plan(const named_block_list& blocks, database&)
    : map_link_table<2>(blocks, {"map_oid", "map_layer_id", "building_map_oid"})
{
}

std::unique_ptr<tbl_map_of_gen_indoor_plan::i_query> tbl_map_of_gen_indoor_plan::get_query() const
{
    return std::make_unique<query>(*this);
}

bool tbl_map_of_gen_indoor_plan::is_on_plan(i_query* query, const map_object_key& key)
{
    return has_row_in_layer(query, key);
}

} // namespace VortData
