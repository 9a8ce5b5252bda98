#include "system/objects/ActiveObjectComplexGroup.h"

#include <QAtomicInt>
#include <QAtomicPointer>

#include <algorithm>

namespace System {
namespace {

QAtomicInt g_nextGroupId(1);                                   // AutoDetect ids
QAtomicPointer<const ActiveObjectComplexGroup::ScreenHooks> g_screenHooks;

} // namespace

void ActiveObjectComplexGroup::SetScreenHooks(const ScreenHooks* hooks)
{
    g_screenHooks.storeRelease(hooks);
}

ActiveObjectComplexGroup::ActiveObjectComplexGroup(std::int32_t id)
    : id_(id == IActiveObject::AutoDetect ? g_nextGroupId.fetchAndAddOrdered(1) : id)
{
}

void ActiveObjectComplexGroup::ResetCounterForTest()
{
    g_nextGroupId.storeRelease(1);
}

std::int32_t ActiveObjectComplexGroup::GetId() const { return id_; }

UIString ActiveObjectComplexGroup::GetTypeCaption() const { return UIString(); }

boost::shared_ptr<IScreenFrame> ActiveObjectComplexGroup::GetFrame() const
{
    const ScreenHooks* hooks = g_screenHooks.loadAcquire();
    return hooks && hooks->findFrame ? hooks->findFrame() : boost::shared_ptr<IScreenFrame>();
}

bool ActiveObjectComplexGroup::CanOpen() const
{
    return bool(GetFrame());
}

void ActiveObjectComplexGroup::Open()
{
    const boost::shared_ptr<IScreenFrame> frame = GetFrame();
    const ScreenHooks* hooks = g_screenHooks.loadAcquire();
    if (frame && hooks && hooks->show)
        hooks->show(frame, *this);
}

QList<IActiveObjectPtr> ActiveObjectComplexGroup::GetObjects() const { return objects_; }

int ActiveObjectComplexGroup::GetCount() const { return objects_.size(); }

QString ActiveObjectComplexGroup::GetGroupCaption() const { return group_caption_; }

void ActiveObjectComplexGroup::SetGroupCaption(const QString& caption) { group_caption_ = caption; }

void ActiveObjectComplexGroup::Sort(const Less& less)
{
    if (objects_.isEmpty() || !less)
        return;
    std::sort(objects_.begin(), objects_.end(), less);
}

void ActiveObjectComplexGroup::Append(const IActiveObjectPtr& object) { objects_.append(object); }

} // namespace System
