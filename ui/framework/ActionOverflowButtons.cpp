#include "ui/framework/ActionOverflowButtons.h"

#include "system/registry/Resolve.h"
#include "ui/framework/ScreenFrame.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace Core {

namespace {

const char* const kCommonCategory = "action_overflow_menu";

std::list<std::string> Categories(System::IScreenFrame* frame)
{
    if (auto* screen = dynamic_cast<System::ScreenFrame*>(frame))
        return screen->GetActionOverflowCategories();
    return {kCommonCategory};
}

} // namespace

QList<boost::shared_ptr<System::ISimpleButton>> CollectActionOverflowButtons(System::IScreenFrame* frame)
{
    using ButtonPtr = boost::shared_ptr<System::ISimpleButton>;
    ResolveList<System::QZComponentBase>(kCommonCategory);   // initialises the common components

    std::vector<ButtonPtr> buttons;
    for (const std::string& category : Categories(frame)) {
        for (const ButtonPtr& button : ResolveList<System::ISimpleButton>(category)) {
            if (button && button->IsShown())
                buttons.push_back(button);
        }
    }
    std::sort(buttons.begin(), buttons.end());
    buttons.erase(std::unique(buttons.begin(), buttons.end()), buttons.end());
    std::stable_sort(buttons.begin(), buttons.end(), [](const ButtonPtr& a, const ButtonPtr& b) {
        return a && b && a->SortKey() < b->SortKey();
    });

    QList<ButtonPtr> result;
    result.reserve(int(buttons.size()));
    for (const ButtonPtr& button : buttons)
        result.append(button);
    return result;
}

} // namespace Core
