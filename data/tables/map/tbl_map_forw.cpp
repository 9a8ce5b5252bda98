#include "data/tables/map/tbl_map_click_forw.h"
#include "data/tables/map/tbl_map_sel_forw.h"

#include <algorithm>
#include <tuple>

namespace VortData {

namespace {
constexpr std::array<std::uint32_t, 3> forw_caches = {0x4000, 0x4000, 0x4000};
constexpr std::array<const char*, 4> forw_columns = {"src_map_oid", "src_map_layer_id", "dst_map_oid",
                                                     "dst_map_layer_id"};
} // namespace

const std::string tbl_map_click_forw::name_ = "map_click_forw";
const std::string tbl_map_sel_forw::name_ = "map_sel_forw";

class tbl_map_click_forw::query_map_to_map : public tbl_map_click_forw::i_query_map_to_map
{
public:
    explicit query_map_to_map(const tbl_map_click_forw& table) : cursor_(table, forw_caches) {}
    bool find(std::uint32_t src_map_oid, std::uint32_t src_map_layer_id) override
    {
        return cursor_.find(src_map_oid, 0, src_map_layer_id);
    }
    std::uint32_t get_dst_map_oid() override { return cursor_.value(1); }
    std::uint32_t get_dst_map_layer_id() override { return cursor_.value(2); }

private:
    cursor cursor_;
};

class tbl_map_sel_forw::query_map_to_map : public tbl_map_sel_forw::i_query_map_to_map
{
public:
    explicit query_map_to_map(const tbl_map_sel_forw& table) : cursor_(table, forw_caches) {}
    bool select(std::uint32_t src_map_oid) override { return cursor_.select(src_map_oid); }
    std::uint32_t get_src_map_layer_id() override { return cursor_.value(0); }
    std::uint32_t get_dst_map_oid() override { return cursor_.value(1); }
    std::uint32_t get_dst_map_layer_id() override { return cursor_.value(2); }
    bool next() override { return cursor_.next(); }

private:
    cursor cursor_;
};

tbl_map_click_forw::tbl_map_click_forw(const named_block_list& blocks, database&)
    : map_link_table<3>(blocks, forw_columns)
{
}

std::unique_ptr<tbl_map_click_forw::i_query_map_to_map> tbl_map_click_forw::get_map_to_map_query() const
{
    return std::make_unique<query_map_to_map>(*this);
}

map_object_key tbl_map_click_forw::forward(i_query_map_to_map* query, const map_object_key& key)
{
    if (query == nullptr || !query->find(key.map_oid, key.layer_id))
        return key;
    return {query->get_dst_map_layer_id(), query->get_dst_map_oid()};
}

tbl_map_sel_forw::tbl_map_sel_forw(const named_block_list& blocks, database&)
    : map_link_table<3>(blocks, forw_columns)
{
}

std::unique_ptr<tbl_map_sel_forw::i_query_map_to_map> tbl_map_sel_forw::get_map_to_map_query() const
{
    return std::make_unique<query_map_to_map>(*this);
}

std::vector<map_object_key> tbl_map_sel_forw::forward(i_query_map_to_map* query,
                                                      const std::vector<map_object_key>& keys)
{
    if (query == nullptr)
        return keys;
    std::vector<map_object_key> sorted = keys;
    std::sort(sorted.begin(), sorted.end(), [](const map_object_key& a, const map_object_key& b) {
        return std::tie(a.map_oid, a.layer_id) < std::tie(b.map_oid, b.layer_id);
    });
    std::vector<map_object_key> result;
    result.reserve(sorted.size());
    for (const map_object_key& key : sorted) {
        const std::size_t before = result.size();
        for (bool found = query->select(key.map_oid); found; found = query->next())
            if (query->get_src_map_layer_id() == key.layer_id)
                result.push_back({query->get_dst_map_layer_id(), query->get_dst_map_oid()});
        if (result.size() == before)
            result.push_back(key);
    }
    return result;
}

} // namespace VortData
