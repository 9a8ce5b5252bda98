#pragma once

#include "core/datafiles/SortedLookups.h"
#include "directory/objects/OrganizationRecord.h"
#include "system/objects/ASyncId.h"
#include "system/objects/MapPoint.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <boost/shared_ptr.hpp>
#include <boost/unordered_map.hpp>

#include <functional>
#include <utility>
#include <vector>

namespace Core {
class FiltersWrapper;
}
namespace System {
class IExternalFilter;
}

// The steps by which list loaders turn a page of directory objects into the filial ids they show:
// flatten, filter (result filters, then the filter of the screen that opened the list) and order
// (by id, by text, by distance), lifting advertisers to the front. They read the city through the
// calling thread's query cache only and keep no state: any loader thread may call them.
namespace Directory {

// The current reference position of a list, invalid when there is none.
using ReferencePositionSource = std::function<System::MapPoint()>;
// Filial id to its sort texts: caption, title, address, record text (the non-empty ones).
using FilialSortKeys = boost::unordered_map<int, QStringList>;

// Appends the filial ids of a page's filial and filial-group entries, and (id, entry position)
// per id; other entries add nothing.
void CollectFilialIds(const QList<System::ASyncId>& entries, QList<int>& ids,
                      std::vector<std::pair<int, int>>& sources);

// The result filters of a list, when there are any.
void ApplyResultFilters(Core::FiltersWrapper* filters, QList<int>& ids);
// The filter of the screen that opened the list; true when it changed the ids.
bool ApplyExternalFilter(QList<int>& ids, const boost::shared_ptr<System::IExternalFilter>& filter);

// Filters `ids` and keeps their order (`sorted` off: ids filtered out go from every place), or
// sorts them by id or, with `byKeys`, by their texts without regard to case. With
// `liftAdvertisers` every filial of an advertising organization moves to the front (their order
// kept) and into `lifted`. `onMap` (may be null) tells whether some filial of the filtered list has an address
// on the map. Always true.
bool OrderFilials(QList<int>& ids, Core::FiltersWrapper* filters,
                  const boost::shared_ptr<System::IExternalFilter>& filter, bool sorted, bool byKeys,
                  bool liftAdvertisers, bool* onMap, QSet<int>* lifted);

// Filters `ids` and sorts them nearest first from the list's reference position (ids without a
// known distance last); of each advertising organization, the nearest filial within the leading
// `percent` of the list moves to the front and into `lifted`. Without a reference position the
// filtered ids keep their order. `onMap` (may be null) as in OrderFilials. True.
bool OrderFilialsByDistance(QList<int>& ids, const ReferencePositionSource& position, Core::FiltersWrapper* filters,
                            const boost::shared_ptr<System::IExternalFilter>& filter, bool* onMap, unsigned percent,
                            QSet<int>* lifted);

// Orders a rubric's organizations by their advertising priority in it (higher first, then by
// id; those without a priority last); `priorities` receives the rubric's (organization,
// priority) pairs. Nothing moves for a rubric without them.
void SortOrganizationsByAdPriority(int rubricId, std::vector<OrganizationRecord>& organizations,
                                   std::vector<Core::SortPair>& priorities);

FilialSortKeys BuildFilialSortKeys(const QList<int>& filialIds);
// Filial id to its organization; filials the table does not hold have no entry.
QMap<int, int> OrganizationsOfFilials(const QList<int>& filialIds);
// Those of the organizations that advertise.
QSet<int> AdvertiserOrganizations(const QList<int>& organizationIds);

} // namespace Directory
