#include "system/objects/ActiveObjectType.h"

#include "system/objects/IActiveObject.h"

#include <QRecursiveMutex>

#include <atomic>
#include <map>
#include <sstream>
#include <unordered_map>

namespace System {
namespace {

// The process-wide kind registry; every member is guarded by `mutex`.
struct KindRegistry
{
    QRecursiveMutex mutex;
    std::map<std::string, ActiveObjectType> kinds;   // "TABLE 1"
    std::map<ActiveObjectType, std::string> names;   // "TABLE 2"
    std::int32_t counter = 1000;                     // incremented before each use

    // Written under `mutex` while `codesBuilt` is false; read without lock once it is true.
    std::unordered_map<int, ActiveObjectType> codes;
    std::atomic<bool> codesBuilt{false};
};

KindRegistry& Registry()
{
    static KindRegistry* registry = new KindRegistry;   // lives until the process ends
    return *registry;
}

struct KindCodeRow
{
    int code;
    const char* kind;
};

// Registration order of the fixed code table.
const KindCodeRow kKindCodes[] = {
    {28, "inf:rub3"},          {123, "inf:fil"},           {125, "inf:org"},
    {138, "inf:city"},         {141, "inf:ctr_route"},     {142, "inf:district"},
    {244, "inf:division"},     {145, "inf:geo_umlrcity"},  {148, "inf:geo_umlrhous"},
    {150, "inf:ctr_station"},  {154, "inf:larial"},        {159, "inf:ctr_st_stop"},
    {160, "inf:territory"},    {162, "inf:sight"},         {167, "inf:geo_umlrroad"},
    {172, "inf:geo_umlrulic"}, {183, "inf:ctr_station"},   {189, "inf:street"},
    {190, "inf:road_name"},    {206, "inf:address_elem"},  {207, "inf:rub3_advertisement"},
    {248, "inf:rub3_extra_attr"},
};

} // namespace

ActiveObjectType GetActiveObjectClassId(const std::string& kind, bool lookupOnly)
{
    KindRegistry& r = Registry();
    {
        QMutexLocker lock(&r.mutex);
        const auto it = r.kinds.find(kind);
        if (it != r.kinds.end())
            return it->second;
    }
    if (lookupOnly)
        return IActiveObject::UnknownType;

    QMutexLocker lock(&r.mutex);
    const auto it = r.kinds.find(kind);
    if (it != r.kinds.end())
        return it->second;
    const ActiveObjectType type = ++r.counter;
    r.kinds.emplace(kind, type);
    r.names.emplace(type, kind);
    return type;
}

std::string GetActiveObjectClassName(ActiveObjectType type)
{
    KindRegistry& r = Registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.names.find(type);
    return it == r.names.end() ? std::string() : it->second;
}

std::string DumpActiveObjectClasses()
{
    KindRegistry& r = Registry();
    QMutexLocker lock(&r.mutex);
    std::ostringstream out;
    out << "TABLE 1\n";
    for (const auto& e : r.kinds)
        out << e.first << " => " << e.second << "\n";
    out << "TABLE 2\n";
    for (const auto& e : r.names)
        out << e.first << " => " << e.second << "\n";
    return out.str();
}

ActiveObjectType GetActiveObjectTypeByCode(int code)
{
    KindRegistry& r = Registry();
    if (!r.codesBuilt.load(std::memory_order_acquire)) {
        QMutexLocker lock(&r.mutex);
        if (r.codes.empty()) {
            for (const KindCodeRow& row : kKindCodes)
                r.codes[row.code] = GetActiveObjectClassId(row.kind, false);
            r.codesBuilt.store(true, std::memory_order_release);
        }
    }
    const auto it = r.codes.find(code & 0x7FFF);
    return it == r.codes.end() ? ActiveObjectType(IActiveObject::UnknownType) : it->second;
}

void ResetActiveObjectClassesForTest()
{
    KindRegistry& r = Registry();
    QMutexLocker lock(&r.mutex);
    r.codesBuilt.store(false, std::memory_order_release);
    r.codes.clear();
    r.kinds.clear();
    r.names.clear();
    r.counter = 1000;
}

} // namespace System
