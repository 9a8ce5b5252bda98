#include "system/objects/ActiveObjectFactory.h"

#include "system/registry/Resolve.h"

#include <algorithm>
#include <map>
#include <vector>

namespace System {

std::string FactoryCategoryName(int type)
{
    return "ActiveObjectFactory:" + std::to_string(type);
}

std::list<IActiveObjectFactoryPtr> ResolveFactoriesByCategory(int type, const std::string& name)
{
    std::list<IActiveObjectFactoryPtr> factories = ResolveList<IActiveObjectFactory>(FactoryCategoryName(type));
    if (!name.empty()) {
        factories.remove_if([&name](const IActiveObjectFactoryPtr& factory) {
            return !HasComponentName(factory, name);
        });
    }
    return factories;
}

IActiveObjectFactoryPtr ResolveFirstFactoryByCategory(int type, const std::string& name)
{
    const std::list<IActiveObjectFactoryPtr> factories = ResolveFactoriesByCategory(type, name);
    return factories.empty() ? IActiveObjectFactoryPtr() : factories.front();
}

IActiveObjectPtr CreateActiveObject(ActiveObjectType type, std::int32_t id, const std::string& factoryName)
{
    const IActiveObjectFactoryPtr factory = ResolveFirstFactoryByCategory(type, factoryName);
    return factory ? factory->CreateObject(type, id) : IActiveObjectPtr();
}

IActiveObjectPtr CreateActiveObjectFromRecord(const DataRecordRef& record)
{
    for (const IActiveObjectFactoryPtr& factory : ResolveList<IActiveObjectFactory>()) {
        if (record.table != nullptr && factory->IsTableOwner(record.table))
            return factory->CreateFromRecord(record);
    }
    return IActiveObjectPtr();
}

void SortObjectIdsByFactory(ActiveObjectType type, QList<std::int32_t>& ids, void* context)
{
    if (ids.isEmpty())
        return;
    QList<ObjectSortRecord> records;
    records.reserve(ids.size());
    for (std::int32_t id : ids) {
        ObjectSortRecord record;
        record.id = id;
        records.append(record);
    }
    if (const IActiveObjectFactoryPtr factory = ResolveFirstFactoryByCategory(type, std::string()))
        factory->FillSortKeys(type, records, context);
    std::sort(records.begin(), records.end(),
              [](const ObjectSortRecord& a, const ObjectSortRecord& b) { return a.key < b.key; });
    ids.clear();
    for (const ObjectSortRecord& record : records)
        ids.append(record.id);
}

bool ArrangeObjectIdsWithFactory(ActiveObjectType type, QList<std::int32_t>& ids, const MapPoint& point,
                                 std::int32_t radius)
{
    if (ids.isEmpty())
        return false;
    const IActiveObjectFactoryPtr factory = ResolveFirstFactoryByCategory(type, std::string());
    return factory ? factory->FilterByDistance(type, ids, point, radius) : false;
}

bool ArrangeObjectPairsWithFactory(ActiveObjectType type, QList<ObjectIdPair>& pairs, const MapPoint& point,
                                   std::int32_t radius)
{
    if (pairs.isEmpty())
        return false;
    const auto byId = [](const ObjectIdPair& x, const ObjectIdPair& y) { return x.id < y.id; };
    std::sort(pairs.begin(), pairs.end(), byId);
    QList<std::int32_t> ids;
    for (const ObjectIdPair& pair : pairs) {
        if (ids.isEmpty() || ids.last() != pair.id)
            ids.append(pair.id);
    }
    if (!ArrangeObjectIdsWithFactory(type, ids, point, radius))
        return true;

    QList<ObjectIdPair> arranged;
    arranged.reserve(pairs.size());
    for (std::int32_t id : ids) {
        ObjectIdPair probe;
        probe.id = id;
        const auto range = std::equal_range(pairs.begin(), pairs.end(), probe, byId);
        for (auto it = range.first; it != range.second; ++it)
            arranged.append(*it);
    }
    pairs = arranged;
    return true;
}

bool FilterObjectIdsWithFactory(ActiveObjectType type, QList<std::int32_t>& ids, const MapPoint& point,
                                std::int32_t radius)
{
    if (ids.isEmpty())
        return false;
    std::map<std::int32_t, int> lastPosition;
    for (int i = 0; i < ids.size(); ++i)
        lastPosition[ids[i]] = i;
    const int slotCount = ids.size();
    if (!ArrangeObjectIdsWithFactory(type, ids, point, radius))
        return false;

    std::vector<std::int32_t> positions(slotCount, 0);
    for (std::int32_t id : ids) {
        const auto it = lastPosition.find(id);
        positions[it == lastPosition.end() ? 0 : it->second] = id;
    }
    ids.clear();
    for (std::int32_t id : positions) {
        if (id != IActiveObject::UnknownId)
            ids.append(id);
    }
    return true;
}

} // namespace System
