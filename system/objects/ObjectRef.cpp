#include "system/objects/ObjectRef.h"

namespace System {

void MakeObjectRefs(QList<ObjectRef>& out, ActiveObjectType type, const QList<int>& ids)
{
    out.reserve(out.size() + ids.size());
    for (int i = 0; i < ids.size(); ++i)
        out.append(ObjectRef{ids.at(i), type, i});
}

} // namespace System
