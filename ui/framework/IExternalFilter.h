#pragma once

#include "system/objects/ObjectEntry.h"
#include "ui/framework/FrameContext.h"

#include <QList>
#include <QString>

namespace System {

// A restriction that the screen which opened a chain of screens puts into the switch's global
// data, so that every list shown along the chain offers only the objects it allows (while a
// route point is picked, for instance).
class IExternalFilter : public IFrameGlobalData
{
public:
    // Removes (and may reorder) the entries the filter rejects; true when the list changed,
    // false for an empty list.
    virtual bool Filter(QList<ObjectEntry>& entries) = 0;
    // The filter's name, part of the cache keys of the lists it restricts.
    virtual QString GetName() const = 0;
};

} // namespace System
