#pragma once

#include "system/objects/ActiveObjectType.h"

#include <QHash>
#include <QList>

#include <cstdint>
#include <map>

namespace System {

// An object id of one type together with its index in the id list it was made from, so that a
// filtered or reordered list of references can be put back in order.
struct ObjectRef
{
    std::int32_t id = 0;
    ActiveObjectType type = 0;
    int position = 0;
};

// Appends one reference per id, in list order, with the type and the id's index (from 0).
void MakeObjectRefs(QList<ObjectRef>& out, ActiveObjectType type, const QList<int>& ids);

// The references whose type is a key of `types`, grouped by type; input order is kept inside
// each group and types without references get no entry.
template <class V>
std::map<ActiveObjectType, QList<ObjectRef>> GroupObjectRefsByType(const QList<ObjectRef>& refs,
                                                                   const QHash<ActiveObjectType, V>& types)
{
    std::map<ActiveObjectType, QList<ObjectRef>> groups;
    for (const ObjectRef& ref : refs) {
        if (types.contains(ref.type))
            groups[ref.type].append(ref);
    }
    return groups;
}

} // namespace System
