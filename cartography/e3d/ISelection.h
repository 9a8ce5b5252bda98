#pragma once

#include "cartography/e3d/E3DObjectId.h"

#include <QList>

namespace Cartography {

// The application's view of an engine selection of static-layer objects. GUI thread.
class ISelection
{
public:
    virtual ~ISelection() = default;
    virtual void Clear() = 0;
    virtual bool IsEmpty() = 0;
    // Entries whose layer or object does not exist are skipped.
    virtual void Add(const QList<E3DObjectId>& objects) = 0;
    // Entries that are not selected are ignored.
    virtual void Remove(const QList<E3DObjectId>& objects) = 0;
    // In the order they were selected.
    virtual QList<E3DObjectId> GetObjects() = 0;
};

} // namespace Cartography
