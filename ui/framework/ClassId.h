#pragma once

#include "system/objects/IActiveObject.h"
#include "ui/framework/DeferredDeleter.h"

#include <QMetaType>

#include <cstdint>
#include <string>

class QGraphicsWidget;

// A widget made for one active object by a factory of widgets for active objects. Its users never
// delete it: they give it up with DeferredDelete(false), which returns it to the factory that
// made it for reuse with another object of the same type. GUI thread only.
class IGraphicsActiveObject : public System::DeferredDeleter
{
public:
    // The class id of a kind of widget: its text is unique per kind within one run. Ids are
    // compared by identity.
    struct SClassId
    {
        std::string text;
    };
    using ClassId = const SClassId*;

    ~IGraphicsActiveObject() override = default;
    // Back to the factory that made the widget (named by its marks) unless `force` or that
    // factory is gone; otherwise deleted through the event loop, left where it is until then.
    void DeferredDelete(bool force) override;
    // The object shown; empty when none.
    virtual System::IActiveObjectPtr GetActiveObject() = 0;
    // Shows another object, or none for an empty pointer.
    virtual void SetActiveObject(const System::IActiveObjectPtr& object) = 0;
    virtual QGraphicsWidget* GetWidget() = 0;
    // Called when the widget enters a factory's cache, its object already cleared.
    virtual void OnReturnedToFactory() {}
};

Q_DECLARE_METATYPE(IGraphicsActiveObject::ClassId)

// The interface under which factories of widgets for active objects are registered, one name
// per pair of class id and active-object type they make: "GAOF:" + type + ":" + class id text.
class IGraphicsActiveObjectFactory
{
public:
    virtual ~IGraphicsActiveObjectFactory() = default;
    // A cached or new widget showing `object`; null when the factory makes nothing for `id`.
    virtual IGraphicsActiveObject* Create(IGraphicsActiveObject::ClassId id, const System::IActiveObjectPtr& object) = 0;
    // Takes a widget back into the cache, or disposes of one the factory did not make.
    virtual void Release(IGraphicsActiveObject* widget) = 0;
    // May load what a widget for `object` will need.
    virtual void Prepare(IGraphicsActiveObject::ClassId id, const System::IActiveObjectPtr& object) = 0;
};

// The class id of T, made on the first call (thread-safe) and kept to the end. Its text is
// "ClassId(" + the object's own full address in decimal + ")": it differs between runs, so nothing
// may store it.
template <class T>
const IGraphicsActiveObject::SClassId& ClassIdOf()
{
    static const IGraphicsActiveObject::SClassId id{"ClassId(" + std::to_string(reinterpret_cast<std::uintptr_t>(&id))
                                                    + ")"};
    return id;
}
