#include "core/datafiles/SortedLookups.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "data/tables/index/idx_fil_to_waymark.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"
#include "data/tables/map/tbl_adprop.h"
#include "system/objects/ActiveObjectFactory.h"
#include "system/objects/ActiveObjectType.h"
#include "system/objects/IActiveObject.h"
#include "system/registry/Resolve.h"

#include <algorithm>
#include <string>

namespace Core {

namespace {

constexpr int kUnknownId = System::IActiveObject::UnknownId;

template <class T>
QList<T> SortedCopy(QList<T> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// The filials of an organization: `count` consecutive ids from `first`.
QList<int> FilRun(std::uint32_t first, std::uint32_t count)
{
    QList<int> fils;
    fils.reserve(static_cast<int>(std::min<std::uint32_t>(count, 1u << 20)));
    for (std::uint64_t fil = first; fil < std::uint64_t(first) + count; ++fil)
        fils.append(static_cast<int>(fil));
    return fils;
}

// The verdict of the organization card query on one organization.
bool Advertises(VortData::tbl_org::i_query_cardscan& cards, int org)
{
    return cards.select(static_cast<std::uint32_t>(org)) && cards.get_ad_level() != 0;
}

// The filial table of the open city, with the file holding it; null without either.
VortData::tbl_fil* OpenFilTable(boost::shared_ptr<VortData::vort_data_file>& file)
{
    const auto dataFile = Resolve<IDataFile>();
    file = dataFile ? dataFile->GetDataFile() : boost::shared_ptr<VortData::vort_data_file>();
    return file ? file->database()->get_table<VortData::tbl_fil>() : nullptr;
}

} // namespace

bool SortItemLess(const SortItem& a, const SortItem& b) { return a.key < b.key; }
bool SortItemEqual(const SortItem& a, const SortItem& b) { return a.key == b.key; }
bool SortPairLess(const SortPair& a, const SortPair& b) { return a.key < b.key; }
bool SortPairValueLess(const SortPair& a, const SortPair& b) { return a.value < b.value; }
bool SortPairEqual(const SortPair& a, const SortPair& b) { return a.key == b.key; }
bool SortKeyListLess(const SortKeyList& a, const SortKeyList& b) { return a.key < b.key; }
bool SortKeyListEqual(const SortKeyList& a, const SortKeyList& b) { return a.key == b.key; }

bool FilHasMapPosition(int fil, VortData::tbl_address_elem::i_query_mapoid& mapoids,
                       VortData::tbl_fil_address::i_query& addresses)
{
    if (!addresses.select(static_cast<std::uint32_t>(fil)))
        return false;
    if (mapoids.lookup(addresses.get_address()) == 0)
        return false;
    return mapoids.has_coords();
}

bool QueryCache::AnyFilHasMapPosition(const QList<int>& fils)
{
    const auto cache = GetQueryCache();
    auto* mapoids = cache ? cache->GetAddressMapoidQuery() : nullptr;
    auto* addresses = cache ? cache->GetFilAddressQuery() : nullptr;
    if (mapoids == nullptr || addresses == nullptr)
        return false;
    return std::any_of(fils.begin(), fils.end(),
                       [&](int fil) { return FilHasMapPosition(fil, *mapoids, *addresses); });
}

bool QueryCache::AnyOrgHasMappedFil(const QList<int>& orgs)
{
    const auto cache = GetQueryCache();
    auto* filOrg = cache ? cache->GetFilOrgQuery() : nullptr;
    if (filOrg == nullptr)
        return false;
    for (int org : orgs) {
        const std::uint32_t first = filOrg->first_fil(static_cast<std::uint32_t>(org));
        if (first != 0 && AnyFilHasMapPosition(FilRun(first, filOrg->fil_count())))
            return true;
    }
    return false;
}

QMap<int, int> QueryCache::GetFirstAddressesOfFils(const QList<int>& fils)
{
    QMap<int, int> result;
    const auto cache = GetQueryCache();
    auto* addresses = cache ? cache->GetFilAddressQuery() : nullptr;
    if (addresses == nullptr)
        return result;
    for (int fil : SortedCopy(fils)) {
        if (addresses->select(static_cast<std::uint32_t>(fil)))
            result.insert(fil, static_cast<int>(addresses->get_address()));
    }
    return result;
}

std::vector<std::pair<int, System::MapPoint>> QueryCache::GetMapPointListOfFils(const QList<int>& fils)
{
    std::vector<std::pair<int, System::MapPoint>> result;
    const auto cache = GetQueryCache();
    auto* mapoids = cache ? cache->GetAddressMapoidQuery() : nullptr;
    auto* addresses = cache ? cache->GetFilAddressQuery() : nullptr;
    if (mapoids == nullptr || addresses == nullptr)
        return result;
    // (first address, filial) of every filial that has one; each address is looked up once.
    std::vector<std::pair<int, int>> firstAddresses;
    QList<int> sorted = SortedCopy(fils);
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    firstAddresses.reserve(std::size_t(sorted.size()));
    for (int fil : sorted)
        if (addresses->select(static_cast<std::uint32_t>(fil)))
            firstAddresses.emplace_back(static_cast<int>(addresses->get_address()), fil);
    std::sort(firstAddresses.begin(), firstAddresses.end());
    result.reserve(firstAddresses.size());
    for (std::size_t i = 0; i < firstAddresses.size();) {
        const int address = firstAddresses[i].first;
        const bool located = mapoids->lookup(static_cast<std::uint32_t>(address)) != 0 && mapoids->has_coords();
        System::MapPoint point;
        if (located) {
            point.x = mapoids->map_x();
            point.y = mapoids->map_y();
            point.z = 0;
        }
        for (; i < firstAddresses.size() && firstAddresses[i].first == address; ++i)
            if (located)
                result.emplace_back(firstAddresses[i].second, point);
    }
    std::sort(result.begin(), result.end(),
              [](const std::pair<int, System::MapPoint>& a, const std::pair<int, System::MapPoint>& b) {
                  return a.first < b.first;
              });
    return result;
}

QMap<int, System::MapPoint> QueryCache::GetMapPointsOfFils(const QList<int>& fils)
{
    QMap<int, System::MapPoint> result;
    for (const auto& located : GetMapPointListOfFils(fils))
        result.insert(located.first, located.second);
    return result;
}

QMap<unsigned int, unsigned int> QueryCache::GetMapObjectIdsByAddress(const QList<int>& addresses)
{
    QMap<unsigned int, unsigned int> result;
    const auto cache = GetQueryCache();
    auto* mapoids = cache ? cache->GetAddressMapoidQuery() : nullptr;
    if (mapoids == nullptr)
        return result;
    for (int address : SortedCopy(addresses))
        result.insert(static_cast<unsigned int>(address), mapoids->lookup(static_cast<std::uint32_t>(address)));
    return result;
}

QMap<int, unsigned int> QueryCache::GetMapObjectIdsOfFils(const QList<int>& fils)
{
    QMap<int, unsigned int> result;
    const QMap<int, int> firstAddresses = GetFirstAddressesOfFils(fils);
    const QMap<unsigned int, unsigned int> objects = GetMapObjectIdsByAddress(firstAddresses.values());
    for (int fil : fils) {
        const int address = firstAddresses.value(fil, 0);
        const unsigned int object = address != 0 ? objects.value(static_cast<unsigned int>(address), 0) : 0;
        if (object != 0)
            result.insert(fil, object);
    }
    return result;
}

QList<unsigned int> QueryCache::GetAddressesOfFil(int fil)
{
    QList<unsigned int> result;
    const auto cache = GetQueryCache();
    auto* addresses = cache ? cache->GetFilAddressQuery() : nullptr;
    if (addresses == nullptr || !addresses->select(static_cast<std::uint32_t>(fil)))
        return result;
    do
        result.append(addresses->get_address());
    while (addresses->next());
    return result;
}

QSet<unsigned int> QueryCache::GetAddressSetOfFils(const QList<int>& fils)
{
    QSet<unsigned int> result;
    const auto cache = GetQueryCache();
    auto* addresses = cache ? cache->GetFilAddressQuery() : nullptr;
    if (addresses == nullptr)
        return result;
    for (int fil : SortedCopy(fils)) {
        if (!addresses->select(static_cast<std::uint32_t>(fil)))
            continue;
        do
            result.insert(addresses->get_address());
        while (addresses->next());
    }
    return result;
}

QSet<unsigned int> QueryCache::GetMapObjectSetOfAddresses(const QSet<unsigned int>& addresses)
{
    QSet<unsigned int> result;
    const auto cache = GetQueryCache();
    auto* mapoids = cache ? cache->GetAddressMapoidQuery() : nullptr;
    if (mapoids == nullptr)
        return result;
    result.reserve(addresses.size());
    for (unsigned int address : SortedCopy(addresses.values()))
        result.insert(mapoids->lookup(address));
    return result;
}

QSet<unsigned int> QueryCache::GetMapObjectSetOfFils(const QList<int>& fils)
{
    return GetMapObjectSetOfAddresses(GetAddressSetOfFils(fils));
}

int GetOrgIdOfFil(int fil)
{
    const auto cache = GetQueryCache();
    auto* filOrg = cache ? cache->GetFilOrgQuery() : nullptr;
    return filOrg != nullptr ? static_cast<int>(filOrg->org_of(static_cast<std::uint32_t>(fil))) : kUnknownId;
}

int GetFirstFilOfOrg(int org)
{
    const auto cache = GetQueryCache();
    auto* filOrg = cache ? cache->GetFilOrgQuery() : nullptr;
    return filOrg != nullptr ? static_cast<int>(filOrg->first_fil(static_cast<std::uint32_t>(org))) : kUnknownId;
}

int GetFirstRubOfOrg(int org)
{
    const auto cache = GetQueryCache();
    auto* orgRub = cache ? cache->GetOrgRubQuery() : nullptr;
    if (orgRub == nullptr || !orgRub->select(static_cast<std::uint32_t>(org)))
        return kUnknownId;
    return static_cast<int>(orgRub->get_rub());
}

QList<int> QueryCache::GetRubsOfFil(int fil)
{
    QList<int> result;
    const auto cache = GetQueryCache();
    auto* filRub = cache ? cache->GetFilRubQuery() : nullptr;
    auto* orgRub = cache ? cache->GetOrgRubQuery() : nullptr;
    auto* filOrg = cache ? cache->GetFilOrgQuery() : nullptr;
    if (filRub == nullptr || orgRub == nullptr || filOrg == nullptr)
        return result;
    const auto collect = [&result](VortData::itf_rub::i_query_rub& query, std::uint32_t key) {
        if (!query.select(key))
            return;
        do {
            const int rub = static_cast<int>(query.get_rub());
            if (rub > 0)
                result.append(rub);
        } while (query.next());
    };
    collect(*filRub, static_cast<std::uint32_t>(fil));
    const std::uint32_t org = filOrg->org_of(static_cast<std::uint32_t>(fil));
    if (org != 0)
        collect(*orgRub, org);
    return result;
}

void QueryCache::FillFilsOfOrgs(std::vector<SortItem>& items)
{
    const auto cache = GetQueryCache();
    auto* filOrg = cache ? cache->GetFilOrgQuery() : nullptr;
    if (filOrg == nullptr)
        return;
    for (SortItem& item : items) {
        const std::uint32_t first = filOrg->first_fil(static_cast<std::uint32_t>(item.key));
        if (first != 0) {
            item.first = static_cast<std::int32_t>(first);
            item.count = static_cast<std::int32_t>(filOrg->fil_count());
        }
    }
}

void QueryCache::GetSortItemsOfOrgs(const std::vector<int>& orgs, std::vector<SortItem>& out)
{
    out.clear();
    if (orgs.empty())
        return;
    const auto cache = GetQueryCache();
    auto* filOrg = cache ? cache->GetFilOrgQuery() : nullptr;
    if (filOrg == nullptr)
        return;
    out.reserve(orgs.size());
    for (int org : orgs) {
        const std::uint32_t first = filOrg->first_fil(static_cast<std::uint32_t>(org));
        if (first != 0)
            out.emplace_back(org, static_cast<std::int32_t>(first), static_cast<std::int32_t>(filOrg->fil_count()));
    }
}

bool IsAdvertiserOrg(int org)
{
    if (org < 1)
        return false;
    const auto cache = GetQueryCache();
    auto* cards = cache ? cache->GetOrgCardscanQuery() : nullptr;
    return cards != nullptr && Advertises(*cards, org);
}

bool IsAdvertiserFil(int fil)
{
    boost::shared_ptr<VortData::vort_data_file> file;
    const VortData::tbl_fil* fils = OpenFilTable(file);
    return fils != nullptr && IsAdvertiserOrg(static_cast<int>(fils->org_of_fil(static_cast<std::uint32_t>(fil))));
}

QSet<int> QueryCache::GetAdvertiserFils(const QList<int>& fils)
{
    QSet<int> result;
    const auto cache = GetQueryCache();
    auto* cards = cache ? cache->GetOrgCardscanQuery() : nullptr;
    boost::shared_ptr<VortData::vort_data_file> file;
    const VortData::tbl_fil* table = cards != nullptr ? OpenFilTable(file) : nullptr;
    if (table == nullptr)
        return result;
    std::vector<SortPair> pairs;
    for (int fil : SortedCopy(fils)) {
        const std::uint32_t org = table->org_of_fil(static_cast<std::uint32_t>(fil));
        if (org != 0)
            pairs.emplace_back(fil, static_cast<std::int32_t>(org));
    }
    std::stable_sort(pairs.begin(), pairs.end(), SortPairValueLess);
    result.reserve(static_cast<int>(pairs.size()));
    int org = 0;
    bool verdict = false;
    for (const SortPair& pair : pairs) {
        if (pair.value != org) {
            verdict = Advertises(*cards, pair.value);
            org = pair.value;
        }
        if (verdict)
            result.insert(pair.key);
    }
    return result;
}

void QueryCache::GetAdOrgsOfRub(int rub, std::vector<SortPair>& out)
{
    if (rub < 1)
        return;
    const auto cache = GetQueryCache();
    if (!cache)
        return;
    // Const only at the cache's interface; the query moves while it reads.
    auto* query = const_cast<VortData::tbl_adprop::i_query_adpropscan*>(
        cache->GetQuery<VortData::tbl_adprop::i_query_adpropscan, VortData::tbl_adprop>(
            &VortData::tbl_adprop::get_query_adpropscan));
    if (query == nullptr || !query->seek(static_cast<std::uint32_t>(rub)))
        return;
    do
        out.emplace_back(static_cast<std::int32_t>(query->org()), static_cast<std::int32_t>(query->ad_listpos()));
    while (query->next());
}

VortData::record_ref QueryCache::GetRecordRefByUid(quint64 uid)
{
    if (uid == 0)
        return VortData::record_ref();
    const auto cache = GetQueryCache();
    auto* query = cache ? cache->GetUidToRecordRefQuery() : nullptr;
    return query != nullptr ? query->query_all(VortData::object_uid::from_uint64(uid)) : VortData::record_ref();
}

qint64 GetObjectUid(int classId, int objectId)
{
    const auto factories =
        System::ActiveObjectFactory<System::IActiveObjectFactory>::ResolveByCategory(classId, std::string());
    if (factories.empty())
        return -1;
    const auto* table = dynamic_cast<const VortData::table_with_uid*>(factories.front()->GetTableOfClass(classId));
    const auto query = table != nullptr ? table->get_uid_query() : nullptr;
    if (!query)
        return -1;
    return static_cast<qint64>(query->uid(static_cast<std::uint32_t>(objectId)).to_uint64());
}

qint64 GetRub3Uid(int rub)
{
    return GetObjectUid(System::GetActiveObjectClassId("inf:rub3"), rub);
}

qint64 GetOrgUid(int org)
{
    return GetObjectUid(System::GetActiveObjectClassId("inf:org"), org);
}

qint64 GetFilUid(int fil)
{
    return GetObjectUid(System::GetActiveObjectClassId("inf:fil"), fil);
}

qint64 GetOrgUidOfFil(int fil)
{
    return GetOrgUid(GetOrgIdOfFil(fil));
}

qint64 GetFirstRubUidOfFil(int fil)
{
    int rub = 0;
    {
        const auto cache = GetQueryCache();
        auto* filRub = cache ? cache->GetFilRubQuery() : nullptr;
        if (filRub == nullptr || !filRub->select(static_cast<std::uint32_t>(fil)))
            return 0;
        rub = static_cast<int>(filRub->get_rub());
    }
    return GetRub3Uid(rub);
}

qint64 GetFirstRubUidOfOrg(int org)
{
    const int rub = GetFirstRubOfOrg(org);
    if (rub <= 0)
        return 0;
    const qint64 uid = GetRub3Uid(rub);
    return uid >= 1 ? uid : 0;
}

qint64 GetRubUidOfFil(int fil)
{
    const int org = GetOrgIdOfFil(fil);
    if (org == kUnknownId)
        return 0;
    const qint64 uid = GetFirstRubUidOfOrg(org);
    return uid != 0 ? uid : GetFirstRubUidOfFil(fil);
}

QString GetWaymarkTextOfFil(int fil)
{
    const auto cache = GetQueryCache();
    auto* waymarks = cache ? cache->GetWaymarkQuery() : nullptr;
    auto* lookup = cache ? cache->GetIndexLookup<VortData::idx_fil_to_waymark>() : nullptr;
    if (waymarks == nullptr || lookup == nullptr || !lookup->find(static_cast<std::uint32_t>(fil)))
        return QString();
    const wchar_t* text = waymarks->text(lookup->value());
    if (text == nullptr || *text == 0)
        return QString();
    return QString::fromWCharArray(text);
}

} // namespace Core
