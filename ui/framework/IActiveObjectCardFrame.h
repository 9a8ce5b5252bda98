#pragma once

#include "system/objects/IActiveObject.h"

namespace System {

// A screen that shows one active object as a card. GUI thread.
class IActiveObjectCardFrame
{
public:
    virtual ~IActiveObjectCardFrame() = default;
    // The object the card shows; empty when none.
    virtual IActiveObjectPtr GetCardObject() = 0;
};

} // namespace System
