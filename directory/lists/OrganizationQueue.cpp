#include "directory/lists/OrganizationQueue.h"

#include "directory/lists/OrganizationListContent.h"

#include "core/common/ICartoObjectAddress.h"
#include "core/datafiles/QueryCache.h"
#include "core/datafiles/SortedLookups.h"
#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/FilialData.h"
#include "directory/objects/Metarubric.h"
#include "directory/objects/Organization.h"
#include "directory/objects/OrganizationFilial.h"
#include "directory/objects/Rubric3.h"
#include "directory/panels/FilialListOrdering.h"
#include "search/filters/FiltersWrapper.h"
#include "system/objects/ASyncLoader.h"
#include "system/objects/IActiveObjectFactory.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace Directory {

namespace {

using FilialItems = QList<FilialObjectsGroup::FilialItem>;

// The payload moves in: one copy of the items' holder, not three.
System::ASyncId GroupEntry(FilialItems items)
{
    System::ASyncId entry(FilialObjectsGroup::ObjectType(), 0);
    entry.payload = std::move(items);
    return entry;
}

// Appends without copying the payload (the list copies what it is given).
void AppendEntry(QList<System::ASyncId>& queue, System::ASyncId entry)
{
    queue.append(System::ASyncId());
    queue.last() = std::move(entry);
}

template <class Ids>
FilialItems ItemsOf(const Ids& filialIds)
{
    FilialItems items;
    items.reserve(int(filialIds.size()));
    for (const int id : filialIds)
        items.append(FilialObjectsGroup::FilialItem(id));
    return items;
}

// What the first entry of a list names.
struct ListSource
{
    boost::shared_ptr<Rubric3> rubric;
    boost::shared_ptr<IMetarubric> metarubric;
    QList<int> addressFilials;
    bool address = false;
};

ListSource FindSource(const System::ASyncId& first)
{
    ListSource source;
    if (first.type == Rubric3::ObjectType()) {
        source.rubric = boost::dynamic_pointer_cast<Rubric3>(System::CreateActiveObject(first.type, first.id));
    } else if (first.type == IMetarubric::ObjectType()) {
        source.metarubric = boost::dynamic_pointer_cast<IMetarubric>(System::CreateActiveObject(first.type, first.id));
    } else if (first.type != OrganizationFilial::ObjectType() && first.type != Organization::ObjectType()
               && first.type != FilialObjectsGroup::ObjectType()) {
        const System::IActiveObjectPtr object = System::CreateActiveObject(first.type, first.id);
        if (const auto* address = dynamic_cast<const Cartography::ICartoObjectAddress*>(object.get())) {
            source.address = true;
            source.addressFilials = address->GetFilialIds();
        }
    }
    return source;
}

// The rubric's organizations in its own order, each with its filials in the rubric.
std::vector<OrganizationRecord> RubricOrganizations(const Rubric3& rubric)
{
    std::vector<OrganizationRecord> records;
    const boost::shared_ptr<const std::vector<Core::SortKeyList>> organizations = rubric.GetRubOrgInfo();
    if (!organizations)
        return records;
    records.reserve(organizations->size());
    for (const Core::SortKeyList& organization : *organizations)
        records.push_back(OrganizationRecord{organization.key, organization.values});
    return records;
}

// One group per organization with filials, in the order given.
void AppendOrganizationGroups(QList<System::ASyncId>& queue, const std::vector<OrganizationRecord>& organizations)
{
    for (const OrganizationRecord& organization : organizations)
        if (!organization.filialIds.empty())
            AppendEntry(queue, GroupEntry(ItemsOf(organization.filialIds)));
}

// The rubric's groups, advertisers first (by their position rows) unless `sorted`; the filials
// of organizations with a row go into `advertisers`.
void QueueRubric(QList<System::ASyncId>& queue, const Rubric3& rubric, bool sorted, QSet<int>& advertisers)
{
    queue.clear();
    std::vector<OrganizationRecord> organizations = RubricOrganizations(rubric);
    if (!sorted) {
        std::vector<Core::SortPair> priorities;
        SortOrganizationsByAdPriority(rubric.GetId(), organizations, priorities);
        std::set<int> withRow;
        for (const Core::SortPair& priority : priorities)
            withRow.insert(priority.key);
        for (const OrganizationRecord& organization : organizations)
            if (withRow.count(organization.organizationId) != 0)
                for (const int filial : organization.filialIds)
                    advertisers.insert(filial);
    }
    AppendOrganizationGroups(queue, organizations);
}

void QueueOrganizations(QList<System::ASyncId>& queue, const QList<int>& organizationIds)
{
    queue.clear();
    queue.reserve(organizationIds.size());
    for (const int id : organizationIds)
        queue.append(System::ASyncId(Organization::ObjectType(), id));
}

// Organizations become groups of all their filials and filials groups of one; with
// `findAdvertisers` the filials of advertising organizations go into `advertisers`. Other
// entries stay.
void ExpandOrganizations(QList<System::ASyncId>& queue, bool findAdvertisers, QSet<int>& advertisers)
{
    if (queue.isEmpty())
        return;
    std::vector<int> organizations;
    for (const System::ASyncId& entry : queue)
        if (entry.type == Organization::ObjectType())
            organizations.push_back(entry.id);
    std::sort(organizations.begin(), organizations.end());
    organizations.erase(std::unique(organizations.begin(), organizations.end()), organizations.end());
    const QSet<int> advertising =
        findAdvertisers ? AdvertiserOrganizations(QList<int>(organizations.begin(), organizations.end())) : QSet<int>();
    std::vector<Core::SortItem> runs;
    Core::QueryCache::GetSortItemsOfOrgs(organizations, runs);
    BoundFilialRuns(runs);
    std::sort(runs.begin(), runs.end(), Core::SortItemLess);
    for (System::ASyncId& entry : queue) {
        if (entry.type == OrganizationFilial::ObjectType()) {
            entry = GroupEntry(FilialItems{FilialObjectsGroup::FilialItem(entry.id)});
            continue;
        }
        if (entry.type != Organization::ObjectType())
            continue;
        const auto run = std::lower_bound(runs.begin(), runs.end(), Core::SortItem(entry.id, 0, 0), Core::SortItemLess);
        if (run == runs.end() || run->key != entry.id || run->first < 1 || run->count < 1)
            continue;
        const bool advertises = advertising.contains(entry.id);
        FilialItems items;
        items.reserve(run->count);
        for (std::int32_t k = 0; k < run->count; ++k) {
            items.append(FilialObjectsGroup::FilialItem(run->first + k));
            if (advertises)
                advertisers.insert(run->first + k);
        }
        entry = GroupEntry(std::move(items));
    }
}

// The filials of the queue in its order, with (filial, entry position) pairs; the loaded result
// of the list is stored when the filters hold none yet.
QList<int> FlattenQueue(const QList<System::ASyncId>& queue, const ASyncContext& context,
                        std::vector<std::pair<int, int>>& sources)
{
    QList<int> ids;
    CollectFilialIds(queue, ids, sources);
    if (context.filters && !context.filters->HasLoadedResult())
        context.filters->SetLoadedResult(Core::FiltersInitData{OrganizationFilial::ObjectType(), ids});
    return ids;
}

// The new queue for the filtered `ids`: an entry that keeps one filial becomes that filial, one
// that keeps more stays whole; each entry once, where its first kept filial stands.
void Regroup(QList<System::ASyncId>& queue, const QList<int>& ids, std::vector<std::pair<int, int>> sources)
{
    std::sort(sources.begin(), sources.end());
    const auto positionOf = [&sources](int id) {
        const auto found = std::lower_bound(sources.begin(), sources.end(), std::make_pair(id, -1));
        return found != sources.end() && found->first == id ? found->second : -1;
    };
    std::vector<int> positions;
    positions.reserve(std::size_t(ids.size()));
    std::vector<int> counts(std::size_t(queue.size()), 0);
    for (const int id : ids) {
        positions.push_back(positionOf(id));
        if (positions.back() >= 0)
            ++counts[std::size_t(positions.back())];
    }
    std::vector<bool> emitted(std::size_t(queue.size()), false);
    QList<System::ASyncId> regrouped;
    regrouped.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        const int position = positions[std::size_t(i)];
        if (position < 0 || emitted[std::size_t(position)])
            continue;
        emitted[std::size_t(position)] = true;
        if (counts[std::size_t(position)] == 1)
            regrouped.append(System::ASyncId(OrganizationFilial::ObjectType(), ids[i]));
        else
            regrouped.append(std::move(queue[position]));   // each entry is taken once
    }
    queue = regrouped;
}

// Sort types 0 (list order) and 1 (by id).
ArrangedList ArrangeInOrder(QList<System::ASyncId>& queue, const ASyncContext& context, const ListSource& source)
{
    const bool sorted = context.sortOrder.sorted != 0;
    QSet<int> advertisers;
    if (source.rubric) {
        QueueRubric(queue, *source.rubric, sorted, advertisers);
    } else if (source.address) {
        queue.clear();
        System::ASyncLoader::WrapItems(queue, source.addressFilials, OrganizationFilial::ObjectType());
    } else {
        if (source.metarubric)
            QueueOrganizations(queue, source.metarubric->GetOrganizationIds());
        ExpandOrganizations(queue, source.metarubric && !sorted, advertisers);
    }
    ArrangedList arranged;
    if (!sorted)
        arranged.advertisers = advertisers;
    std::vector<std::pair<int, int>> sources;
    arranged.filialIds = FlattenQueue(queue, context, sources);
    OrderFilials(arranged.filialIds, context.filters.get(), context.externalFilter, context.sortOrder.type == 1, false,
                 false, &arranged.hasMapObjects, nullptr);
    Regroup(queue, arranged.filialIds, std::move(sources));
    return arranged;
}

// Sort type 2: one filial per entry, nearest first, with the advertising share in front.
ArrangedList ArrangeByDistance(QList<System::ASyncId>& queue, const ASyncContext& context, const ListSource& source)
{
    const bool sorted = context.sortOrder.sorted != 0;
    unsigned percent = 0;
    QSet<int> none;
    if (source.rubric) {
        queue.clear();
        AppendOrganizationGroups(queue, RubricOrganizations(*source.rubric));
        percent = sorted ? 0u : unsigned(std::max(0, source.rubric->GetAdsDistanceLimit()));
    } else if (source.address) {
        queue.clear();
        System::ASyncLoader::WrapItems(queue, source.addressFilials, OrganizationFilial::ObjectType());
    } else {
        if (source.metarubric) {
            QueueOrganizations(queue, source.metarubric->GetOrganizationIds());
            percent = sorted ? 0u : unsigned(std::max(0, source.metarubric->GetAdsDistanceLimit()));
        }
        ExpandOrganizations(queue, false, none);
    }
    ArrangedList arranged;
    std::vector<std::pair<int, int>> sources;
    arranged.filialIds = FlattenQueue(queue, context, sources);
    const System::IActiveObjectPtr point = context.referencePoint.object;
    const ReferencePositionSource position = [point]() { return ReferencePositionOf(point); };
    OrderFilialsByDistance(arranged.filialIds, position, context.filters.get(), context.externalFilter,
                           &arranged.hasMapObjects, percent, &arranged.advertisers);
    queue.clear();
    System::ASyncLoader::WrapItems(queue, arranged.filialIds, OrganizationFilial::ObjectType());
    return arranged;
}

} // namespace

ArrangedList ArrangeOrganizationQueue(QList<System::ASyncId>& queue, const ASyncContext& context)
{
    const int type = context.sortOrder.type;
    if (queue.isEmpty() || type < 0 || type > 2) {
        queue.clear();
        return ArrangedList();
    }
    const ListSource source = FindSource(queue.first());
    return type == 2 ? ArrangeByDistance(queue, context, source) : ArrangeInOrder(queue, context, source);
}

System::IActiveObjectPtr MakeOrganizationListObject(const System::ASyncId& entry)
{
    if (entry.type == FilialObjectsGroup::ObjectType()) {
        const auto* items = boost::any_cast<FilialItems>(&entry.payload);
        if (items == nullptr || !GetDirectoryServices())
            return System::IActiveObjectPtr();
        const auto group = boost::make_shared<FilialObjectsGroup>();
        group->AddItems(*items);
        const int organization = items->isEmpty() ? 0 : Core::GetOrgIdOfFil(items->first().id);
        if (organization > 0)
            group->SetTarget(Organization::ObjectType(), organization);
        return group;
    }
    if (entry.type == OrganizationFilial::ObjectType())
        return System::CreateActiveObject(entry.type, entry.id);
    return System::IActiveObjectPtr();
}

} // namespace Directory
