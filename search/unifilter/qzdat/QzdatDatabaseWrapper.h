#pragma once

#include "search/unifilter/qzdat/TableInfo.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace VortData {
class database;
}

namespace UniFilter {
namespace Qzdat {

// The registry of the filter tables of one open database. Each table the file has gets a dense
// index in a fixed order ("city", "street", "address_elem", "district", "larial", "ctr_station",
// "territory", "road_name", "rub2", "rub3", "org", "fil", "ctr_route", "sight", "wrk_time"); a
// missing table gets none and shifts the later ones down. A null database registers nothing.
// Immutable after construction: any thread may read it without a lock. Must not outlive the
// database; exceptions of the data layer pass out of the constructor.
class WorkTimeCache;

class QzdatDatabaseWrapper
{
public:
    explicit QzdatDatabaseWrapper(VortData::database* database);
    virtual ~QzdatDatabaseWrapper();

    VortData::database* GetDatabase() const { return database; }
    // -1 when no table of that exact name is registered.
    int GetTableIndex(const std::string& name) const;
    // Null when no table of that exact name is registered.
    boost::shared_ptr<TableInfo> GetTableInfo(const std::string& name) const;
    // The registered tables by index.
    const std::vector<boost::shared_ptr<TableInfo>>& Tables() const { return tables; }
    // The file's schedule cache, made with the wrapper; never null.
    const boost::shared_ptr<WorkTimeCache>& GetWorkTimeCache() const { return work_time_cache; }

private:
    void RegisterAll();
    template <typename T>
    void Register();

    VortData::database* const database;
    std::vector<boost::shared_ptr<TableInfo>> tables;
    std::map<std::string, boost::shared_ptr<TableInfo>> by_name;
    boost::shared_ptr<WorkTimeCache> work_time_cache;
};

} // namespace Qzdat
} // namespace UniFilter
