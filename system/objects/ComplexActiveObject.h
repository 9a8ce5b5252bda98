#pragma once

#include "system/objects/ActiveObject.h"
#include "system/objects/ActiveObjectFactory.h"

#include <mutex>

namespace System {

// An active object that stands for another one, its target: it keeps the target's identity,
// makes the target on first need through the factories of its type (again on each need while
// none can be made), keeps it, and answers its caption, type caption, aliases, description,
// place and actions from it (empty answers and no actions without one). GetType and GetId stay
// the derived class's own. Any thread: the kept target is guarded by the object's mutex.
template <class I = IActiveObject>
class ComplexActiveObject : public ActiveObject<I>
{
public:
    ComplexActiveObject(ActiveObjectType targetType, std::int32_t targetId) : targetType_(targetType), targetId_(targetId)
    {
    }

    // The target, made on the first call that finds a factory to make it; empty while none does.
    IActiveObjectPtr GetTargetObject() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!target_)
            target_ = CreateActiveObject(targetType_, targetId_);
        return target_;
    }

    IActiveObject* GetTarget() override
    {
        const IActiveObjectPtr target = GetTargetObject();
        return target ? target.get() : this;
    }
    ActiveObjectType GetTargetType() const override { return targetType_; }
    std::int32_t GetTargetId() const override { return targetId_; }

    UIString GetTypeCaption() const override { return Through(&IActiveObject::GetTypeCaption, UIString()); }
    UIString GetCaption() const override { return Through(&IActiveObject::GetCaption, UIString()); }
    QList<QString> GetAliases() const override { return Through(&IActiveObject::GetAliases, QList<QString>()); }
    QString GetDescription() const override { return Through(&IActiveObject::GetDescription, QString()); }
    boost::shared_ptr<SpatialObject> GetSpatialObject() const override
    {
        return Through(&IActiveObject::GetSpatialObject, boost::shared_ptr<SpatialObject>());
    }
    void Open() override
    {
        if (const IActiveObjectPtr target = GetTargetObject())
            target->Open();
    }
    bool CanOpen() const override { return Through(&IActiveObject::CanOpen, false); }
    void ShowOnMap() override
    {
        if (const IActiveObjectPtr target = GetTargetObject())
            target->ShowOnMap();
    }

private:
    template <class R>
    R Through(R (IActiveObject::*operation)() const, R none) const
    {
        const IActiveObjectPtr target = GetTargetObject();
        return target ? ((*target).*operation)() : none;
    }

    const ActiveObjectType targetType_;
    const std::int32_t targetId_;
    mutable std::mutex mutex_;          // guards target_
    mutable IActiveObjectPtr target_;
};

} // namespace System
