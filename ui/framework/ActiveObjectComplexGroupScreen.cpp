#include "ui/framework/ActiveObjectComplexGroupScreen.h"

#include "system/registry/Resolve.h"
#include "ui/framework/IScreenFrame.h"
#include "ui/framework/IScreenManager.h"

namespace System {

ActiveObjectComplexGroup::InternalFrameData::InternalFrameData(const ActiveObjectComplexGroup& group)
    : objects(group.GetObjects()), caption(group.GetCaption()), groupCaption(group.GetGroupCaption())
{
}

namespace {

boost::shared_ptr<IScreenFrame> FindGroupFrame()
{
    return ResolveByName<IScreenFrame>("complex_group_frame");
}

void ShowGroup(const boost::shared_ptr<IScreenFrame>& frame, const ActiveObjectComplexGroup& group)
{
    const boost::shared_ptr<IScreenManager> manager = Resolve<IScreenManager>();
    const IFrameContextPtr context =
        boost::make_shared<IFrameContext>(ActiveObjectComplexGroup::InternalFrameData(group));
    if (manager)
        manager->ShowScreenFrame(frame, context, 1, QVariant());
}

const ActiveObjectComplexGroup::ScreenHooks kGroupScreenHooks = {&FindGroupFrame, &ShowGroup};

// Groups open their screen through the screen manager from the moment this library is loaded.
const bool kInstalled = (ActiveObjectComplexGroup::SetScreenHooks(&kGroupScreenHooks), true);

} // namespace
} // namespace System
