#include "cartography/map/ForwardSelection.h"

#include "core/datafiles/QueryCache.h"
#include "data/tables/map/tbl_map_sel_forw.h"

namespace Cartography {

std::vector<SelectionRef> ForwardSelection(const std::vector<SelectionRef>& list)
{
    const auto cache = Core::GetQueryCache();
    VortData::tbl_map_sel_forw::i_query_map_to_map* query = cache ? cache->GetMapSelForwQuery() : nullptr;
    if (query == nullptr)
        return list;
    std::vector<VortData::map_object_key> keys;
    keys.reserve(list.size());
    for (const SelectionRef& ref : list)
        keys.push_back(VortData::map_object_key{ref.first, ref.second});
    const std::vector<VortData::map_object_key> forwarded = VortData::tbl_map_sel_forw::forward(query, keys);
    std::vector<SelectionRef> out;
    out.reserve(forwarded.size());
    for (const VortData::map_object_key& key : forwarded)
        out.emplace_back(key.layer_id, key.map_oid);
    return out;
}

} // namespace Cartography
