#include "search/unifilter/qzdat/QzdatWorkTimeLoader.h"

#include "data/container/database.h"
#include "data/tables/directory/tbl_fil.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"
#include "search/unifilter/qzdat/WorkTimeCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <mutex>
#include <tuple>

namespace UniFilter {
namespace Qzdat {

class WorkTimeDataCursor final : public IDataCursor<unsigned int>
{
public:
    WorkTimeDataCursor(const boost::shared_ptr<QzdatDatabaseWrapper>& wrapper, const std::vector<Entity*>& entities,
                       std::int64_t moment);

    unsigned int Value() override { return value; }
    int Index() const override { return entries[current].index; }
    bool Next() override;

private:
    struct Entry
    {
        std::uint32_t schedule;
        std::int32_t index;
    };

    void ReadSchedules(const VortData::tbl_fil& filials);

    const boost::shared_ptr<WorkTimeCache> cache;
    const std::unique_lock<std::mutex> lock;
    std::vector<Entry> entries;
    std::size_t current = 0;
    const std::int64_t moment;
    unsigned int value = 0;
};

WorkTimeDataCursor::WorkTimeDataCursor(const boost::shared_ptr<QzdatDatabaseWrapper>& wrapper,
                                       const std::vector<Entity*>& entities, std::int64_t moment)
    : cache(wrapper->GetWorkTimeCache()), lock(cache->mutex), moment(moment)
{
    entries.reserve(entities.size() + 1);
    entries.push_back({0, -1});
    VortData::database* database = wrapper->GetDatabase();
    const auto* filials = database != nullptr ? database->get_table<VortData::tbl_fil>() : nullptr;
    if (filials == nullptr)
        return;
    std::vector<Entry> others;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const Entity* entity = entities[i];
        if (entity == nullptr)
            continue;
        if (entity->table == cache->filial_table)
            entries.push_back({std::uint32_t(entity->id), std::int32_t(i)});
        else
            others.push_back({0, std::int32_t(i)});
    }
    ReadSchedules(*filials);
    entries.insert(entries.end(), others.begin(), others.end());
}

// Turns each filial id into its schedule row, reading the filial rows in ascending order, and
// orders the filials by schedule row.
void WorkTimeDataCursor::ReadSchedules(const VortData::tbl_fil& filials)
{
    if (entries.size() == 1)
        return;
    const auto by_key = [](const Entry& a, const Entry& b) {
        return std::make_tuple(a.schedule, std::uint32_t(a.index)) < std::make_tuple(b.schedule, std::uint32_t(b.index));
    };
    std::sort(entries.begin() + 1, entries.end(), by_key);
    const auto query = filials.get_fastcardscan_wrk_time_query();
    for (auto entry = entries.begin() + 1; entry != entries.end(); ++entry)
        entry->schedule = query->select_row(entry->schedule) ? query->get_wrk_time() : 0;
    std::sort(entries.begin() + 1, entries.end(), by_key);
}

bool WorkTimeDataCursor::Next()
{
    value = 0;
    if (current + 1 >= entries.size())
        return false;
    ++current;
    const std::uint32_t schedule = entries[current].schedule;
    if (schedule == 0)
        return true;
    const WorkTimeInfoImpl* info = cache->GetInfo(schedule);
    if (info == nullptr)
        return true;
    value = IWorkTimeLoader::HasSchedule;
    if (info->IsRoundTheClock())
        value |= IWorkTimeLoader::RoundTheClock;
    if (info->IsWorkingAt(moment))
        value |= IWorkTimeLoader::WorkingAt;
    return true;
}

boost::shared_ptr<IDataCursor<unsigned int>> QzdatWorkTimeLoader::CreateCursor(const std::vector<Entity*>& entities,
                                                                               std::int64_t moment)
{
    const auto locked = wrapper.lock();
    if (!locked)
        return boost::shared_ptr<IDataCursor<unsigned int>>();
    return boost::make_shared<WorkTimeDataCursor>(locked, entities, moment);
}

} // namespace Qzdat
} // namespace UniFilter
