#pragma once

#include "system/strings/UIString.h"

#include <QPair>

namespace Core {

// An object that supplies the two lines of a two-line list entry.
class IDoubleLinePanelSource
{
public:
    virtual ~IDoubleLinePanelSource() = default;
    // The first and the second line.
    virtual QPair<System::UIString, System::UIString> GetLines() const = 0;
};

} // namespace Core
