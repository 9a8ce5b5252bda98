#include "ui/framework/ActionOverflowButtons.h"

#include "system/registry/Resolve.h"
#include "ui/framework/IScreenFrame.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

void SortMenuEntries(QList<boost::shared_ptr<System::ISimpleButton>>& entries)
{
    using ButtonPtr = boost::shared_ptr<System::ISimpleButton>;
    std::vector<ButtonPtr> buttons(entries.begin(), entries.end());
    std::sort(buttons.begin(), buttons.end());
    buttons.erase(std::unique(buttons.begin(), buttons.end()), buttons.end());
    std::stable_sort(buttons.begin(), buttons.end(), [](const ButtonPtr& a, const ButtonPtr& b) {
        if (!a || !b)
            return a && !b;
        return a->GetOrderKey() < b->GetOrderKey();
    });
    entries.clear();
    for (const ButtonPtr& button : buttons)
        entries.append(button);
}

QList<boost::shared_ptr<System::ISimpleButton>> CollectActionOverflowItems(
    const boost::shared_ptr<System::IScreenFrame>& frame)
{
    ResolveList<System::QZComponentBase>("action_overflow_menu");   // creates the standard entries
    QList<boost::shared_ptr<System::ISimpleButton>> result;
    if (!frame)
        return result;
    for (const std::string& name : frame->GetActionOverflowNames()) {
        for (const auto& button : ResolveList<System::ISimpleButton>(name)) {
            if (button && button->IsAvailable())
                result.append(button);
        }
    }
    SortMenuEntries(result);
    return result;
}
