#pragma once

#include "system/objects/IActiveObject.h"

#include <QList>
#include <QString>

#include <boost/function.hpp>

namespace System {

// Several active objects shown as one list entry and one screen.
class IActiveObjectGroup : public IActiveObject
{
public:
    // A copy of the group's objects.
    virtual QList<IActiveObjectPtr> GetObjects() const = 0;
    virtual int GetCount() const = 0;
};

// A group with a caption of its own that can be sorted and extended. Not thread-safe: a group
// is built by one thread before it is shared.
class IActiveObjectComplexGroup : public IActiveObjectGroup
{
public:
    // True when the first object sorts before the second.
    typedef boost::function<bool(const IActiveObjectPtr&, const IActiveObjectPtr&)> Less;

    virtual QString GetGroupCaption() const = 0;
    virtual void SetGroupCaption(const QString& caption) = 0;
    // Unstable: equal objects may change their order.
    virtual void Sort(const Less& less) = 0;
    virtual void Append(const IActiveObjectPtr& object) = 0;
};

} // namespace System
