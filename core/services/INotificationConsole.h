#pragma once

#include "system/strings/UIString.h"

namespace Core {

// The console of short notifications shown one at a time, the lowest number first.
// GUI thread only.
class INotificationConsole
{
public:
    virtual ~INotificationConsole() = default;
    // Queues a notification shown for `duration_ms`; answers its number (never reused).
    virtual int AddNotification(const System::UIString& text, int duration_ms) = 0;
    // Removes the notification with that number; -1 (none) does nothing.
    virtual void RemoveNotification(int number) = 0;
    // Removes every notification.
    virtual void Clear() = 0;
    // The number of the notification on display; -1 while none is.
    virtual int CurrentNotification() const = 0;
};

} // namespace Core
