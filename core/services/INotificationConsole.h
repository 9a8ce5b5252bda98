#pragma once

#include "system/strings/UIString.h"

#include <string>

class QGraphicsItem;
class QGraphicsVortWidget;

namespace Core {

// The console of short messages shown one at a time over the map, in the order they were
// posted, each for its seconds. Its implementation is a QObject with the signals
// SignalStatusChanged(), SignalConsoleOpened(), SignalConsoleClosed() and
// SignalNewNotification(System::UIString). GUI thread only.
class INotificationConsole
{
public:
    // One message. Seconds above 0: it leaves the head on that tick, the tick that shows it
    // counting as the first; 0: the same with the minimum seconds; -1: it stays until removed
    // while its minimum seconds count down (removal lets the rest of them run out); below -1:
    // it stays until removed. Seconds above 0 but below the minimum are raised to the minimum.
    struct Notification
    {
        Notification(const System::UIString& text, int minimumSeconds, int seconds, const std::string& tag)
            : text(text)
            , minimumSeconds(minimumSeconds)
            , seconds(seconds > 0 && seconds < minimumSeconds ? minimumSeconds : seconds)
            , tag(tag)
        {
        }

        System::UIString text;
        int minimumSeconds;
        int seconds;
        std::string tag;   // kept with the message, not otherwise used
    };

    virtual ~INotificationConsole() = default;
    // Queues a message; answers its id (from 1 up, never reused).
    virtual int AddNotification(const Notification& notification) = 0;
    // Withdraws a message; -1 and unknown ids are ignored.
    virtual void RemoveNotification(int id) = 0;
    // Drops every message and closes the console.
    virtual void Clear() = 0;
    // A new text widget for the messages under `parent`, showing the message at the head;
    // null when no widget can be made.
    virtual QGraphicsVortWidget* CreateWidget(QGraphicsItem* parent) = 0;
};

} // namespace Core
