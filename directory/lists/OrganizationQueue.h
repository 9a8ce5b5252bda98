#pragma once

#include "directory/lists/ASyncContext.h"
#include "system/objects/ASyncId.h"
#include "system/objects/IActiveObject.h"

#include <QList>
#include <QSet>

namespace Directory {

// What arranging an organization list yields beside its new queue.
struct ArrangedList
{
    // The filials shown, in display order.
    QList<int> filialIds;
    // The filials whose organizations advertise in this list.
    QSet<int> advertisers;
    // Some filial shown has a place on the map.
    bool hasMapObjects = false;
};

// Turns the entries of an organization list into the entries it shows, on a loader's worker
// thread (reads through that thread's query cache). The source is named by the first entry: a
// third-level rubric, a metarubric, a building's address, else the entries themselves.
// Organizations expand into their filials; filters and the external filter drop filials; the
// sort type orders them (0 list order, 1 by id, 2 by distance); an organization keeps its
// whole group while two or more of its filials remain and becomes its one filial otherwise.
// Advertisers come first unless `sorted` is set. A sort type other than 0, 1 and 2 or an
// empty queue gives an empty list and an empty queue.
ArrangedList ArrangeOrganizationQueue(QList<System::ASyncId>& queue, const ASyncContext& context);

// The object shown for an arranged entry: a filial group (needs the directory services), a
// filial, or none for anything else. Worker thread.
System::IActiveObjectPtr MakeOrganizationListObject(const System::ASyncId& entry);

} // namespace Directory
