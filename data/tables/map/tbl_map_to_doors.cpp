#include "data/tables/map/tbl_map_to_doors.h"

namespace VortData {

const std::string tbl_map_to_doors::name_ = "map_to_doors";

class tbl_map_to_doors::query : public tbl_map_to_doors::i_query
{
public:
    explicit query(const tbl_map_to_doors& table) : cursor_(table, {0x4000, 0x2000}) {}
    bool select(std::uint32_t obj_map_oid) override { return cursor_.select(obj_map_oid); }
    bool next() override { return cursor_.next(); }
    std::uint32_t get_obj_layer_id() override { return cursor_.value(0); }
    std::uint32_t get_door_map_oid() override { return cursor_.value(1); }

private:
    cursor cursor_;
};

tbl_map_to_doors::tbl_map_to_doors(const named_block_list& blocks, database&)
    : map_link_table<2>(blocks, {"obj_map_oid", "obj_layer_id", "door_map_oid"})
{
}

std::unique_ptr<tbl_map_to_doors::i_query> tbl_map_to_doors::get_query() const
{
    return std::make_unique<query>(*this);
}

bool tbl_map_to_doors::has_doors(i_query& query, const map_object_key& key)
{
    for (bool found = query.select(key.map_oid); found; found = query.next())
        if (query.get_obj_layer_id() == key.layer_id)
            return true;
    return false;
}

std::vector<std::uint32_t> tbl_map_to_doors::doors_of(i_query& query, const map_object_key& key)
{
    std::vector<std::uint32_t> doors;
    for (bool found = query.select(key.map_oid); found; found = query.next())
        if (query.get_obj_layer_id() == key.layer_id)
            doors.push_back(query.get_door_map_oid());
    return doors;
}

} // namespace VortData
