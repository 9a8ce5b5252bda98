#pragma once

#include "search/unifilter/qzdat/WorkTimeInfo.h"

#include "data/tables/directory/tbl_wrk_time.h"

#include <memory>
#include <mutex>
#include <vector>

namespace UniFilter {
namespace Qzdat {

class QzdatDatabaseWrapper;

// The parsed schedules of one open city file, each read at most once while the file is open.
// Made by the database wrapper, shared with every work-time cursor; a cursor holds `mutex` for its
// whole life, so the cursors of one file run one after another.
class WorkTimeCache
{
public:
    explicit WorkTimeCache(const QzdatDatabaseWrapper& wrapper);
    ~WorkTimeCache();
    WorkTimeCache(const WorkTimeCache&) = delete;
    WorkTimeCache& operator=(const WorkTimeCache&) = delete;

    // The schedule of working-time row `id`; the empty schedule for 0, for rows past the table and
    // for a document that cannot be read; null only when the file has no working-time table. The
    // caller holds `mutex`.
    const WorkTimeInfoImpl* GetInfo(std::uint32_t id);

    // The index the wrapper gives "fil"; -1 without the table.
    const int filial_table;
    // Guards `schedules` and `query`.
    std::mutex mutex;

private:
    std::vector<std::unique_ptr<WorkTimeInfoImpl>> schedules;
    const WorkTimeInfoImpl empty;
    std::unique_ptr<VortData::tbl_wrk_time::i_query> query;
};

} // namespace Qzdat
} // namespace UniFilter
