#include "ui/framework/ActionOverflowButtons.h"

#include "system/registry/Resolve.h"
#include "ui/framework/IScreenFrame.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

QList<boost::shared_ptr<System::ISimpleButton>> CollectActionOverflowItems(
    const boost::shared_ptr<System::IScreenFrame>& frame)
{
    using ButtonPtr = boost::shared_ptr<System::ISimpleButton>;
    ResolveList<System::QZComponentBase>("action_overflow_menu");   // creates the standard entries
    QList<ButtonPtr> result;
    if (!frame)
        return result;
    std::vector<ButtonPtr> buttons;
    for (const std::string& name : frame->GetActionOverflowNames()) {
        for (const ButtonPtr& button : ResolveList<System::ISimpleButton>(name)) {
            if (button && button->IsAvailable() && std::find(buttons.begin(), buttons.end(), button) == buttons.end())
                buttons.push_back(button);
        }
    }
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const ButtonPtr& a, const ButtonPtr& b) { return a->GetOrderKey() < b->GetOrderKey(); });
    for (const ButtonPtr& button : buttons)
        result.append(button);
    return result;
}
