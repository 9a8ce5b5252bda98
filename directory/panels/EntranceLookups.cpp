#include "directory/panels/EntranceLookups.h"

#include "core/datafiles/QueryCache.h"
#include "core/datafiles/TableExists.h"

namespace Directory {

namespace {

VortData::qit_index_lookup* FilialDoorsLookup()
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    return cache ? cache->GetFilToDoorsLookup() : nullptr;
}

VortData::tbl_map_to_doors::i_query* MapObjectDoorsQuery()
{
    if (!Core::TableExists<VortData::tbl_map_to_doors>())
        return nullptr;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    return cache ? cache->GetMapToDoorsQuery() : nullptr;
}

// Calls `visit` with each door of the filial (stored zeros skipped) until it answers false.
template <class Visit>
void VisitFilialDoors(int filialId, Visit visit)
{
    VortData::qit_index_lookup* lookup = FilialDoorsLookup();
    if (lookup == nullptr || !lookup->find(static_cast<std::uint32_t>(filialId)))
        return;
    do {
        if (lookup->value() != 0 && !visit(lookup->value()))
            return;
    } while (lookup->next());
}

// Calls `visit` with the door of each row of the key's map object in its layer until it
// answers false.
template <class Visit>
void VisitMapObjectDoors(const MapObjectKey& key, Visit visit)
{
    VortData::tbl_map_to_doors::i_query* query = MapObjectDoorsQuery();
    if (query == nullptr || !query->select(static_cast<std::uint32_t>(key.mapObjectId)))
        return;
    do {
        if (query->get_obj_layer_id() == static_cast<std::uint32_t>(key.layerId) && !visit(query->get_door_map_oid()))
            return;
    } while (query->next());
}

// Every door a walk gives.
template <class Walk>
QList<unsigned int> AllDoors(Walk walk, int expected)
{
    QList<unsigned int> doors;
    doors.reserve(expected);
    walk([&](unsigned int door) {
        doors.append(door);
        return true;
    });
    return doors;
}

// Whether a walk gives a door at all; stops at the first.
template <class Walk>
bool AnyDoor(Walk walk)
{
    bool found = false;
    walk([&](unsigned int) { return !(found = true); });
    return found;
}

} // namespace

QList<unsigned int> GetFilialDoors(int filialId)
{
    return AllDoors([filialId](auto visit) { VisitFilialDoors(filialId, visit); }, 5);
}

bool HasFilialDoors(int filialId)
{
    return AnyDoor([filialId](auto visit) { VisitFilialDoors(filialId, visit); });
}

QList<unsigned int> GetMapObjectDoors(const MapObjectKey& key)
{
    return AllDoors([&key](auto visit) { VisitMapObjectDoors(key, visit); }, 50);
}

bool HasMapObjectDoors(const MapObjectKey& key)
{
    return AnyDoor([&key](auto visit) { VisitMapObjectDoors(key, visit); });
}

} // namespace Directory
