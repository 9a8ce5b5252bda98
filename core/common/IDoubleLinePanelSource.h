#pragma once

#include "system/strings/UIString.h"

#include <utility>

namespace Core {

// An active object that supplies both lines of its list panel itself.
class IDoubleLinePanelSource
{
public:
    virtual ~IDoubleLinePanelSource() = default;
    // The first and second line; `hint` is the caption of the list's context object (the search
    // it shows), or a null string when it has none.
    virtual std::pair<System::UIString, System::UIString> GetDoubleLineText(const System::UIString& hint) = 0;
};

} // namespace Core
