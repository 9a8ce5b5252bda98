#pragma once

#include "directory/navigation/DirectoryScreens.h"
#include "system/objects/IActiveObject.h"
#include "system/objects/MapPoint.h"

#include <QString>

class QCryptographicHash;

namespace Directory {

// The rules by which the organization list screen tells whether a list must be loaded again.
// GUI thread (the filters are read under their own lock).

// The lower-case hexadecimal MD4 digest of what the list shows: its entries (type and id), its
// subtitle, its sort type and sorted flag, the filters' caption while a filter list is attached,
// and the external filter's name.
QString ContentHash(const IOrganizationListFrame::ContentData& content);
// What every directory list's digest ends with: the sort type and sorted flag as decimal text,
// the filters' caption while a filter list is attached and not empty, the external filter's name.
void AddListOrderToHash(QCryptographicHash& hash, const SortOrder& order, Core::FiltersWrapper* filters,
                        const System::IExternalFilter* externalFilter);

// The map position of a reference point's object (its centre); invalid without one.
System::MapPoint ReferencePositionOf(const System::IActiveObjectPtr& object);

// Whether the reference point moved far enough for a filtered list to be loaded again: true
// without either point, false for the same point, else true when the points lie more than 5000
// map units apart.
bool ReferencePointMovedFar(const System::MapPoint& loaded, const System::MapPoint& current);

} // namespace Directory
