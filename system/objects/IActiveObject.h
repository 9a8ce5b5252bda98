#pragma once

#include "system/objects/ActiveObjectType.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace System {

class UIString;
class SpatialObject;

// Anything the user can see in a list, open, show on the map or bookmark. Held by
// IActiveObjectPtr; implementations derive from ActiveObject<I>, which supplies the defaults.
// Objects are shared between the GUI thread and list loaders: their const reads must be
// safe to call from any thread.
class IActiveObject
{
public:
    enum : std::int32_t {
        AnyType = -1,       // wildcard type in factory queries
        UnknownType = -2,   // answer for a kind or code the registry does not hold
        UnknownId = 0,      // id of an object without identity; never cached
        AutoDetect = -2     // id asking a group to number itself
    };

    virtual ~IActiveObject() = default;

    virtual ActiveObjectType GetType() const = 0;
    virtual std::int32_t GetId() const = 0;
    virtual UIString GetTypeCaption() const = 0;
    virtual bool IsCurrentLocation() const = 0;
    virtual UIString GetCaption() const = 0;
    virtual UIString GetName() const = 0;
    virtual QList<QString> GetAliases() const = 0;
    virtual QString GetDescription() const = 0;
    virtual QString GetStableString() const = 0;
    virtual boost::shared_ptr<SpatialObject> GetSpatialObject() const = 0;
    // The object this one stands for (itself unless it is a reference such as a bookmark).
    // Not owned; lives at least as long as this object.
    virtual IActiveObject* GetTarget() = 0;
    virtual ActiveObjectType GetTargetType() const = 0;
    virtual std::int32_t GetTargetId() const = 0;
    virtual void Open() = 0;
    virtual bool CanOpen() const = 0;
    virtual void ShowOnMap() = 0;
};

typedef boost::shared_ptr<IActiveObject> IActiveObjectPtr;

} // namespace System

Q_DECLARE_METATYPE(System::IActiveObjectPtr)
