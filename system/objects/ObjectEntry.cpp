#include "system/objects/ObjectEntry.h"

namespace System {

void MakeObjectEntries(QList<ObjectEntry>& entries, int typeId, const QList<int>& ids)
{
    entries.reserve(entries.size() + ids.size());
    for (int i = 0; i < ids.size(); ++i)
        entries.append({ids[i], typeId, i});
}

} // namespace System
