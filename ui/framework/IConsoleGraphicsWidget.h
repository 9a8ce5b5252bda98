#pragma once

#include "system/strings/UIString.h"

class QGraphicsWidget;

// The notification console's line of text as the console sees it (made by the widget factory
// with the console's parent item); the console connects its new-notification signal to
// OnSignalNewNotification.
class IConsoleGraphicsWidget
{
public:
    virtual ~IConsoleGraphicsWidget() = default;
    virtual QGraphicsWidget* GetWidget() = 0;
    virtual void OnSignalNewNotification(System::UIString text) = 0;
};
