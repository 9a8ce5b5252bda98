#include "directory/panels/FilialListOrdering.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "data/container/vort_data_file.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/directory/tbl_org_columns.h"
#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/OrganizationFilial.h"
#include "search/filters/FiltersWrapper.h"
#include "system/objects/IActiveObjectFactory.h"
#include "system/objects/ObjectEntry.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"
#include "ui/framework/IExternalFilter.h"

#include <algorithm>
#include <cstdint>

namespace Directory {

namespace {

int FilialType()
{
    return OrganizationFilial::ObjectType();
}

QList<int> SortedIds(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The result filters and the external filter on a copy of `ids`.
QList<int> FilteredCopy(const QList<int>& ids, Core::FiltersWrapper* filters,
                        const boost::shared_ptr<System::IExternalFilter>& filter)
{
    QList<int> copy = ids;
    ApplyResultFilters(filters, copy);
    ApplyExternalFilter(copy, filter);
    return copy;
}

bool KeyLess(const QStringList& a, const QStringList& b)
{
    for (int i = 0; i < a.size() && i < b.size(); ++i) {
        const int order = QString::compare(a[i], b[i], Qt::CaseInsensitive);
        if (order != 0)
            return order < 0;
    }
    return a.size() < b.size();
}

// The advertising organizations among those of `filialIds`, with the organization of each.
QSet<int> AdvertisersOf(const QList<int>& filialIds, QMap<int, int>& organizationOf)
{
    organizationOf = OrganizationsOfFilials(filialIds);
    QList<int> organizations = organizationOf.values();
    std::sort(organizations.begin(), organizations.end());
    organizations.erase(std::unique(organizations.begin(), organizations.end()), organizations.end());
    return AdvertiserOrganizations(organizations);
}

// Every filial of an advertiser to the front, in its order.
void LiftAllAdvertisers(QList<int>& ids, QSet<int>* lifted)
{
    QMap<int, int> organizationOf;
    const QSet<int> advertisers = AdvertisersOf(ids, organizationOf);
    QList<int> front, back;
    front.reserve(ids.size());
    back.reserve(ids.size());
    for (const int id : ids)
        (advertisers.contains(organizationOf.value(id)) ? front : back).append(id);
    if (lifted != nullptr) {
        lifted->reserve(front.size());
        for (const int id : front)
            lifted->insert(id);
    }
    ids = front + back;
}

// Of each advertiser, its first filial among the leading `leading` ids to the front.
void LiftNearestAdvertisers(QList<int>& ids, int leading, QSet<int>* lifted)
{
    const QList<int> head = ids.mid(0, leading);
    QMap<int, int> organizationOf;
    QSet<int> advertisers = AdvertisersOf(SortedIds(head), organizationOf);
    QList<int> front, back;
    front.reserve(head.size());
    back.reserve(head.size());
    for (const int id : head) {
        const int organization = organizationOf.value(id);
        if (advertisers.remove(organization)) {
            front.append(id);
            if (lifted != nullptr)
                lifted->insert(id);
        } else {
            back.append(id);
        }
    }
    ids = front + back + ids.mid(leading);
}

} // namespace

void CollectFilialIds(const QList<System::ASyncId>& entries, QList<int>& ids, std::vector<std::pair<int, int>>& sources)
{
    ids.reserve(ids.size() + entries.size());
    sources.reserve(sources.size() + std::size_t(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        const System::ASyncId& entry = entries[i];
        if (entry.type == FilialType()) {
            ids.append(entry.id);
            sources.emplace_back(entry.id, i);
        } else if (entry.type == FilialObjectsGroup::ObjectType()) {
            const auto* items = boost::any_cast<QList<FilialObjectsGroup::FilialItem>>(&entry.payload);
            for (int k = 0; items != nullptr && k < items->size(); ++k) {
                const FilialObjectsGroup::FilialItem& item = (*items)[k];
                const int id = item.id >= 1  ? item.id
                               : item.object ? item.object->GetId()
                                             : System::IActiveObject::UnknownId;
                ids.append(id);
                sources.emplace_back(id, i);
            }
        }
    }
}

void ApplyResultFilters(Core::FiltersWrapper* filters, QList<int>& ids)
{
    // The wrapper itself leaves the ids alone when it restricts nothing.
    if (filters != nullptr)
        filters->Apply(FilialType(), ids);
}

bool ApplyExternalFilter(QList<int>& ids, const boost::shared_ptr<System::IExternalFilter>& filter)
{
    if (!filter)
        return false;
    QList<System::ObjectEntry> entries;
    System::MakeObjectEntries(entries, FilialType(), ids);
    if (!filter->Filter(entries))
        return false;
    QList<int> kept;
    kept.reserve(entries.size());
    for (const System::ObjectEntry& entry : entries)
        if (entry.position >= 0 && entry.position < ids.size())
            kept.append(ids[entry.position]);
    ids = kept;
    return true;
}

bool OrderFilials(QList<int>& ids, Core::FiltersWrapper* filters,
                  const boost::shared_ptr<System::IExternalFilter>& filter, bool sorted, bool byKeys,
                  bool liftAdvertisers, bool* onMap, QSet<int>* lifted)
{
    if (lifted != nullptr)
        lifted->clear();
    QList<int> copy = SortedIds(FilteredCopy(ids, filters, filter));
    if (onMap != nullptr)
        *onMap = Core::QueryCache::AnyFilHasMapPosition(copy);
    if (sorted && byKeys) {
        const FilialSortKeys keys = BuildFilialSortKeys(copy);
        std::sort(copy.begin(), copy.end(), [&keys](int a, int b) { return KeyLess(keys.at(a), keys.at(b)); });
        ids = copy;
    } else if (sorted) {
        ids = copy;
    } else {
        // `copy` is sorted: search it rather than build a set of it.
        QList<int> ordered;
        ordered.reserve(ids.size());
        for (const int id : ids)
            if (std::binary_search(copy.cbegin(), copy.cend(), id))
                ordered.append(id);
        ids = ordered;
    }
    if (liftAdvertisers)
        LiftAllAdvertisers(ids, lifted);
    return true;
}

bool OrderFilialsByDistance(QList<int>& ids, const ReferencePositionSource& position, Core::FiltersWrapper* filters,
                            const boost::shared_ptr<System::IExternalFilter>& filter, bool* onMap, unsigned percent,
                            QSet<int>* lifted)
{
    if (lifted != nullptr)
        lifted->clear();
    QList<int> copy = FilteredCopy(ids, filters, filter);
    if (onMap != nullptr)
        *onMap = Core::QueryCache::AnyFilHasMapPosition(SortedIds(copy));
    System::MapPoint point = position ? position() : System::MapPoint();
    if (point.IsValid()) {
        System::SortObjectIdsByFactory(FilialType(), copy, &point);
        const std::uint64_t n = std::uint64_t(copy.size());
        const int leading = int(std::min<std::uint64_t>(n * percent / 100u, n));
        if (leading > 0)
            LiftNearestAdvertisers(copy, leading, lifted);
    }
    ids = copy;
    return true;
}

void SortOrganizationsByAdPriority(int rubricId, std::vector<OrganizationRecord>& organizations,
                                   std::vector<Core::SortPair>& priorities)
{
    Core::QueryCache::GetAdOrgsOfRub(rubricId, priorities);
    if (priorities.empty() || organizations.empty())
        return;
    // The rubric's rows come in the table's order: search a copy sorted by organization, once per
    // organization, then sort by the keys found.
    std::vector<Core::SortPair> byOrganization = priorities;
    std::sort(byOrganization.begin(), byOrganization.end(), Core::SortPairLess);
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(organizations.size());
    for (std::size_t i = 0; i < organizations.size(); ++i) {
        const auto found = std::lower_bound(byOrganization.begin(), byOrganization.end(),
                                            Core::SortPair(organizations[i].organizationId, 0), Core::SortPairLess);
        const bool has = found != byOrganization.end() && found->key == organizations[i].organizationId;
        keys.emplace_back(has ? found->value : -1, i);
    }
    std::sort(keys.begin(), keys.end(), [&organizations](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first
                                  : organizations[a.second].organizationId < organizations[b.second].organizationId;
    });
    std::vector<OrganizationRecord> sorted;
    sorted.reserve(organizations.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(organizations[key.second]));
    organizations.swap(sorted);
}

FilialSortKeys BuildFilialSortKeys(const QList<int>& filialIds)
{
    FilialSortKeys keys;
    for (const int id : filialIds) {
        QStringList& key = keys[id];
        const System::IActiveObjectPtr object = MakeFilialObject(id);
        const auto* filial = dynamic_cast<const OrganizationFilial*>(object.get());
        if (filial == nullptr)
            continue;
        key.reserve(4);
        for (const QString& text :
             {filial->GetCaption().toString(), filial->GetTitle(), filial->GetAddress(), filial->GetRecordText()})
            if (!text.isEmpty())
                key.append(text);
    }
    return keys;
}

QMap<int, int> OrganizationsOfFilials(const QList<int>& filialIds)
{
    QMap<int, int> result;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_fil::i_query_org* query = cache ? cache->GetFilOrgQuery() : nullptr;
    for (int i = 0; query != nullptr && i < filialIds.size(); ++i) {
        const std::uint32_t organization = filialIds[i] > 0 ? query->org_of(std::uint32_t(filialIds[i])) : 0;
        if (organization != 0)
            result.insert(filialIds[i], int(organization));
    }
    return result;
}

QSet<int> AdvertiserOrganizations(const QList<int>& organizationIds)
{
    QSet<int> result;
    const boost::shared_ptr<Core::IDataFile> dataFile = Resolve<Core::IDataFile>();
    const boost::shared_ptr<VortData::vort_data_file> file = dataFile ? dataFile->GetDataFile() : nullptr;
    const VortData::tbl_org* table = file ? file->database()->get_table<VortData::tbl_org>() : nullptr;
    if (table == nullptr || !table->optional().ad_level)
        return result;
    // Only the level column: a card query would seek every advertising column of each row.
    VortData::org_columns::number levels(table->optional().ad_level);
    const std::uint32_t rows = table->row_count();
    for (const int id : organizationIds)
        if (id > 0 && std::uint32_t(id) <= rows && levels.at(std::uint32_t(id)) != 0)
            result.insert(id);
    return result;
}

} // namespace Directory
