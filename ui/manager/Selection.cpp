// The screen manager's selection mode and blocked button names.
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/ISelector.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/MainSceneViewManager.h"

namespace {

// A running selection in a frame context: origin is set in the frame that started it.
class SelectorContext : public System::IFrameLocalData
{
public:
    SelectorContext(bool origin, boost::shared_ptr<System::ISelector> selector)
        : origin(origin), selector(std::move(selector))
    {
    }
    bool origin;
    boost::shared_ptr<System::ISelector> selector;
};

boost::shared_ptr<SelectorContext> SelectionOf(const System::IFrameContextPtr& context)
{
    return context ? context->localData.Get<SelectorContext>() : boost::shared_ptr<SelectorContext>();
}

bool PublishedUnder(System::ISimpleButton* button, const std::string& name)
{
    return System::HasComponentName(dynamic_cast<System::IQZComponent*>(button), name);
}

} // namespace

void MainSceneViewManager::SetSelector(const boost::shared_ptr<System::ISelector>& selector)
{
    if (!currentContext_)
        return;
    const auto existing = SelectionOf(currentContext_);
    if (existing && existing->selector && !existing->origin)
        return;
    if (!selector) {
        if (existing)
            currentContext_->localData.Remove<SelectorContext>();
        return;
    }
    currentContext_->localData.Set(boost::make_shared<SelectorContext>(true, selector));
}

boost::shared_ptr<System::ISelector> MainSceneViewManager::GetSelector()
{
    const auto selection = SelectionOf(currentContext_);
    return selection ? selection->selector : boost::shared_ptr<System::ISelector>();
}

boost::shared_ptr<System::ISelector> MainSceneViewManager::GetPropagatedSelector()
{
    const auto selection = SelectionOf(currentContext_);
    return selection && !selection->origin ? selection->selector : boost::shared_ptr<System::ISelector>();
}

bool MainSceneViewManager::HandOverSelection(const System::SwitchFrameContextPtr& record)
{
    const auto selection = SelectionOf(currentContext_);
    if (!selection || !selection->selector)
        return true;
    if (!System::ComponentHasName(record->to, selection->selector->GetComponentName()))
        return false;
    if (record->context)
        record->context->localData.Set(boost::make_shared<SelectorContext>(false, selection->selector));
    return true;
}

bool MainSceneViewManager::CanShowFrame(const System::IScreenFramePtr& frame)
{
    if (!frame || (currentFrame_ && currentFrame_->GetId() == frame->GetId()))
        return false;
    const auto selection = SelectionOf(currentContext_);
    if (!selection || !selection->selector)
        return true;
    return System::ComponentHasName(frame, selection->selector->GetComponentName());
}

bool MainSceneViewManager::IsButtonAllowed(System::ISimpleButton* button)
{
    if (!button)
        return false;
    if (const auto selector = GetPropagatedSelector())
        return PublishedUnder(button, selector->GetComponentName());
    for (const std::string& name : blockedNames_) {
        if (PublishedUnder(button, name))
            return false;
    }
    return true;
}

void MainSceneViewManager::SetButtonNameBlocked(const std::string& name, bool blocked)
{
    int& count = blockCounts_[name];
    // An unblock without a block is ignored, so that the next block blocks.
    count = blocked ? count + 1 : std::max(0, count - 1);
    if (count > 0)
        blockedNames_.insert(name);
    else
        blockedNames_.erase(name);
}

void MainSceneViewManager::LeaveSelection()
{
    if (currentContext_) {
        const auto selection = SelectionOf(currentContext_);
        if (!selection || !selection->selector)
            return;
    }
    while (!history_.empty()) {
        const HistoryItemPtr entry = history_.back();
        history_.pop_back();
        const auto selection = SelectionOf(entry->context);
        if (!selection || !selection->origin)
            continue;
        const auto found = ResolveList<System::IScreenFrame>(std::string(), 1, entry->frameId);
        if (!found.empty() && entry->frameId != 0) {
            ShowScreenFramePriv(found.front(), entry->context, 2, QVariant(), true);
            return;
        }
    }
    ShowMainMenu(false);
}
