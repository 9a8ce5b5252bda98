#pragma once

namespace System {

// Told of the user's input; implementers also declare the signal SignalUserAction() for
// listeners. GUI thread only.
class IUserInputWatcher
{
public:
    virtual ~IUserInputWatcher() = default;
    virtual void OnUserInput() = 0;
    // Milliseconds of inactivity after which the watcher acts; -1: never.
    virtual int GetInputTimeout() = 0;
};

} // namespace System
