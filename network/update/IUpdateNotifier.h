#pragma once

namespace Network {

// The data-update notifier. GUI thread only.
class IUpdateNotifier
{
public:
    virtual ~IUpdateNotifier() = default;
    // Clears the update notice: "HaveUpdates" false in group "Network", the notice off and the
    // time of the last shown notice back to the epoch.
    virtual void ResetNotification() = 0;
    // The stored flag that updates are available ("HaveUpdates" of group "Network").
    virtual bool HaveUpdates() = 0;
};

} // namespace Network
