// The factory's operations over lists: grouping of result lists, objects in a rectangle, sights
// within a radius.
#include "cartography/objects/AddressObjectsGroup.h"
#include "cartography/objects/CartoMapObjects.h"
#include "cartography/objects/CartoObjectFactory.h"
#include "core/common/IE3DLayers.h"
#include "core/datafiles/QueryCache.h"
#include "system/objects/UntypedObjectsGroup.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace Cartography {

const System::ActiveObjectType AddressObjectsGroup::object_type_ =
    System::GetActiveObjectClassId("AddressObjectsGroup", false);

namespace {

// One building entry of a result list with the identifiers its object was made with.
struct BuildingRecord
{
    System::IActiveObject* entry;
    std::int32_t row;
    std::int32_t mapObjectId;
};

bool IsAddressKind(int type)
{
    static const std::set<int> kinds = [] {
        std::set<int> made;
        for (const char* kind : {"inf:city", "inf:geo_umlrcity", "inf:district", "inf:division", "inf:larial",
                                 "inf:territory", "inf:sight", "inf:street", "inf:geo_umlrulic", "inf:road_name",
                                 "inf:geo_umlrroad", "inf:address_elem", "inf:geo_umlrhous"})
            made.insert(System::GetActiveObjectClassId(kind));
        return made;
    }();
    return kinds.count(type) != 0;
}

// The buildings of the list kept after dropping repeated ones: one per address element, then
// one per map object; those without a map object only when `mapObjectsOnly` is false.
std::set<const System::IActiveObject*> KeptBuildings(const System::IActiveObjectFactory::ObjectList& objects,
                                                     int addressType, bool mapObjectsOnly)
{
    std::vector<BuildingRecord> records;
    for (const System::IActiveObjectPtr& entry : objects) {
        if (!entry || entry->GetTargetType() != addressType)
            continue;
        if (const auto* building = dynamic_cast<const CartoObjectAddress*>(entry->GetTarget()))
            records.push_back({entry.get(), building->GetRowIdAsMade(), building->GetMapObjectIdAsMade()});
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const BuildingRecord& a, const BuildingRecord& b) { return a.row < b.row; });
    records.erase(std::unique(records.begin(), records.end(),
                              [](const BuildingRecord& a, const BuildingRecord& b) {
                                  return a.row == b.row && a.mapObjectId == b.mapObjectId;
                              }),
                  records.end());
    if (!records.empty()) {
        const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
        using Query = VortData::tbl_address_elem::i_query_mapoid_only;
        auto* query = cache ? const_cast<Query*>(cache->GetQuery<Query, VortData::tbl_address_elem>(
                                  &VortData::tbl_address_elem::get_mapoid_only_query))
                            : nullptr;
        for (BuildingRecord& record : records)
            if (query != nullptr && record.mapObjectId < 1 && record.row > 0)
                record.mapObjectId = static_cast<std::int32_t>(query->map_oid(static_cast<std::uint32_t>(record.row)));
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const BuildingRecord& a, const BuildingRecord& b) { return a.mapObjectId < b.mapObjectId; });
    std::set<const System::IActiveObject*> kept;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const bool repeated = i > 0 && records[i].mapObjectId == records[i - 1].mapObjectId;
        if (repeated && records[i].mapObjectId >= 1)
            continue;
        if (records[i].mapObjectId >= 1 || !mapObjectsOnly)
            kept.insert(records[i].entry);
    }
    return kept;
}

} // namespace

CartoObjectFactory::ObjectList CartoObjectFactory::GroupObjects(ObjectList& objects, bool dropRepeated)
{
    return GroupObjects(objects, dropRepeated, true);
}

CartoObjectFactory::ObjectList CartoObjectFactory::GroupObjects(ObjectList& objects, bool dropRepeated,
                                                                bool mapObjectsOnly)
{
    if (dropRepeated) {
        const int addressType = System::GetActiveObjectClassId("inf:address_elem");
        const std::set<const System::IActiveObject*> buildings = KeptBuildings(objects, addressType, mapObjectsOnly);
        std::set<std::pair<int, int>> seen;
        ObjectList kept;
        for (const System::IActiveObjectPtr& entry : objects) {
            if (!entry)
                continue;
            if (entry->GetTargetType() == addressType) {
                if (buildings.count(entry.get()) != 0)
                    kept.append(entry);
            } else if (seen.insert(std::make_pair(entry->GetTargetType(), entry->GetTargetId())).second) {
                kept.append(entry);
            }
        }
        objects = kept;
    }
    const auto addresses = boost::make_shared<AddressObjectsGroup>();
    const auto others = boost::make_shared<System::UntypedObjectsGroup>();
    for (const System::IActiveObjectPtr& entry : objects) {
        if (entry && IsAddressKind(entry->GetTargetType()))
            addresses->Append(entry);
        else
            others->Append(entry);
    }
    ObjectList groups;
    if (addresses->GetCount() > 0)
        groups.append(addresses);
    if (others->GetCount() > 0)
        groups.append(others);
    return groups;
}

CartoObjectFactory::ObjectList CartoObjectFactory::GetObjectsAt(const System::SpatialRect& rect, std::int32_t maxCount,
                                                                const System::ActiveObjectType& type)
{
    const wchar_t* code = GetLayerCodeOfType(type);
    const boost::shared_ptr<IE3DLayersResolver> resolver = Resolve<IE3DLayersResolver>();
    if (code == nullptr || !resolver || maxCount <= 0)
        return {};
    const int layer = resolver->GetLayerHandle(code);
    const boost::shared_ptr<E3DObjectsManager> manager = Resolve<E3DObjectsManager>();
    if (!manager)
        return {};
    const QList<CarrierBaseOfE3DObjectOfLayerPtr> found =
        manager->FindLayerObjects(layer, rect.minX, rect.minY, rect.maxX, rect.maxY);
    ObjectList objects;
    objects.reserve(std::min(maxCount, std::int32_t(found.size())));
    for (int i = 0; i < found.size() && i < maxCount; ++i) {
        if (!found[i])
            continue;
        IdentifiedMapObject hit;
        hit.layer = layer;
        hit.id = found[i]->GetObjectKey();
        if (const System::IActiveObjectPtr object = MakeMapObject(hit, found[i]))
            objects.append(object);
    }
    return objects;
}

bool CartoObjectFactory::FilterByDistance(const System::ActiveObjectType& type, QList<std::int32_t>& ids,
                                          const System::MapPoint& point, std::int32_t radius)
{
    const int sight = System::GetActiveObjectClassId("inf:sight");
    if (type != sight)
        return false;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    if (!cache || cache->GetSightQuery() == nullptr)
        return false;
    const std::int64_t limit = std::int64_t(radius) * std::int64_t(radius);
    QList<std::int32_t> kept;
    for (std::int32_t id : ids) {
        const System::IActiveObjectPtr object = CreateObject(sight, id);
        const boost::shared_ptr<System::SpatialObject> spatial = object ? object->GetSpatialObject() : nullptr;
        if (!spatial)
            continue;
        const System::SpatialPoint centre = spatial->GetCenter();
        const std::int64_t dx = std::int64_t(point.x) - centre.x;
        const std::int64_t dy = std::int64_t(point.y) - centre.y;
        // Squares of 33-bit differences fit 64 unsigned bits each; their sum saturates.
        const std::uint64_t x2 = std::uint64_t(dx < 0 ? -dx : dx) * std::uint64_t(dx < 0 ? -dx : dx);
        const std::uint64_t y2 = std::uint64_t(dy < 0 ? -dy : dy) * std::uint64_t(dy < 0 ? -dy : dy);
        const std::uint64_t squared = x2 > UINT64_MAX - y2 ? UINT64_MAX : x2 + y2;
        if (squared < std::uint64_t(limit))
            kept.append(id);
    }
    ids = kept;
    return true;
}

} // namespace Cartography
