#include "search/unifilter/qzdat/WorkTimeCache.h"

#include "data/container/database.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"

#include <rapidxml/rapidxml.hpp>

namespace UniFilter {
namespace Qzdat {

WorkTimeCache::WorkTimeCache(const QzdatDatabaseWrapper& wrapper) : filial_table(wrapper.GetTableIndex("fil"))
{
    VortData::database* database = wrapper.GetDatabase();
    const auto* table = database != nullptr ? database->get_table<VortData::tbl_wrk_time>() : nullptr;
    if (table == nullptr)
        return;
    query = table->get_query();
    schedules.resize(std::size_t(table->row_count()) + 1);
}

WorkTimeCache::~WorkTimeCache() = default;

const WorkTimeInfoImpl* WorkTimeCache::GetInfo(std::uint32_t id)
{
    if (!query)
        return nullptr;
    if (id == 0 || id >= schedules.size())
        return &empty;
    std::unique_ptr<WorkTimeInfoImpl>& slot = schedules[id];
    if (!slot) {
        try {
            slot = std::make_unique<WorkTimeInfoImpl>(query->schedule(id));
        } catch (const rapidxml::parse_error&) {
            // A document that is no XML at all is a schedule nobody can read: closed, kept so.
            slot = std::make_unique<WorkTimeInfoImpl>();
        }
    }
    return slot.get();
}

} // namespace Qzdat
} // namespace UniFilter
