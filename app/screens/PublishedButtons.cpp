#include "app/screens/PublishedButtons.h"

#include "system/registry/Resolve.h"

#include <algorithm>

namespace AppScreens {

std::vector<boost::shared_ptr<System::ISimpleButton>> AvailableButtonsInOrder(const std::string& group)
{
    std::vector<boost::shared_ptr<System::ISimpleButton>> buttons;
    for (const auto& button : ResolveList<System::ISimpleButton>(group))
        if (button && button->IsAvailable())
            buttons.push_back(button);
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
        return a->GetOrderKey() < b->GetOrderKey();
    });
    return buttons;
}

} // namespace AppScreens
