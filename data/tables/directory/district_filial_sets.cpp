#include "data/tables/directory/district_filial_sets.h"

#include "data/container/database.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/index/idx_district_to_fil.h"

#include <algorithm>

namespace VortData {

std::shared_ptr<const district_filial_sets::sets> district_filial_sets::of(std::uint32_t district)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = known_.find(district);
        if (found != known_.end())
            return found->second;
    }
    // Read outside the lock: another thread may read the same district meanwhile; the first
    // stored answer stays.
    std::shared_ptr<const sets> answer = read(district);
    std::lock_guard<std::mutex> lock(mutex_);
    return known_.emplace(district, std::move(answer)).first->second;
}

std::shared_ptr<const district_filial_sets::sets> district_filial_sets::read(std::uint32_t district)
{
    const srv_idx_impl* index = db_.get_table<idx_district_to_fil>();
    const tbl_fil* fil = db_.get_table<tbl_fil>();
    const tbl_org* org = db_.get_table<tbl_org>();
    if (index == nullptr || fil == nullptr || org == nullptr)
        return nullptr;
    std::vector<std::uint32_t> filials;
    if (const std::unique_ptr<std::vector<unsigned int>> listed = index->lookup_all(district)) {
        if (!std::is_sorted(listed->begin(), listed->end()))
            return nullptr;
        const std::uint32_t rows = fil->row_count();
        for (const unsigned int row : *listed)
            if (row <= rows)
                filials.push_back(row);
    }
    std::vector<std::uint32_t> orgs;
    orgs.reserve(filials.size());
    const std::unique_ptr<tbl_fil::i_query_org> owners = fil->get_org_query();
    const std::uint32_t org_rows = org->row_count();
    for (const std::uint32_t row : filials) {
        const std::uint32_t owner = owners->org_of(row);
        if (owner <= org_rows)
            orgs.push_back(owner);
    }
    std::sort(orgs.begin(), orgs.end());
    auto result = std::make_shared<sets>();
    result->filials = row_set(filials);
    result->orgs = row_set(orgs);
    return result;
}

} // namespace VortData
