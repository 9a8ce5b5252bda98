#pragma once

#include "system/objects/IActiveObject.h"
#include "system/strings/UIString.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace System {

class IScreenFrame;

// A selection running across frames (for example picking a route point): while it runs, only
// frames and buttons published under its component name are offered.
class ISelector
{
public:
    virtual ~ISelector() = default;
    virtual std::string GetComponentName() = 0;
    // True when the selector used the back request on `current`.
    virtual bool OnBack(const boost::shared_ptr<IScreenFrame>& current)
    {
        (void)current;
        return false;
    }
    // Offered the object the user tapped while the selection runs; true when the selector took
    // it, and the tap then does nothing else.
    virtual bool Select(const IActiveObjectPtr& object)
    {
        (void)object;
        return false;
    }
    // The caption shown instead of the frame's own on frames that allow it.
    virtual UIString GetCaption() = 0;
};

} // namespace System
