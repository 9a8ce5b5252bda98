#pragma once

#include <QList>

namespace System {

// One object of an id list as list filters see it: its id, its type id and its position in the
// list it came from.
struct ObjectEntry
{
    int id;
    int typeId;
    int position;
};

// Appends one entry per id of `ids`, all of type `typeId`, numbered by their index in `ids`.
void MakeObjectEntries(QList<ObjectEntry>& entries, int typeId, const QList<int>& ids);

} // namespace System
