#pragma once

#include "system/strings/UIString.h"

#include <utility>

namespace Core {

// An active object that supplies both lines of its list panel itself.
class IDoubleLinePanelSource
{
public:
    virtual ~IDoubleLinePanelSource() = default;
    // The first and second line; `hint` is the caption of the search the list shows, or empty.
    virtual std::pair<System::UIString, System::UIString> GetPanelTexts(const System::UIString& hint) = 0;
};

} // namespace Core
