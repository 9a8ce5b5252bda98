#include "app/screens/NotificationConsole.h"

#include "system/registry/ComponentRegistry.h"

NotificationConsole::NotificationConsole()
    : QZComponentBase("NotificationConsole")
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &NotificationConsole::OnDisplayTimeOver);
}

void NotificationConsole::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<Core::INotificationConsole>(this);
    System::ComponentPrivate::RegisterInterface<NotificationConsole>(this);
}

int NotificationConsole::AddNotification(const System::UIString& text, int duration_ms)
{
    const int number = counter_++;
    queue_.insert(number, Notification{text, duration_ms});
    if (current_ == -1)
        ShowNext();
    return number;
}

void NotificationConsole::RemoveNotification(int number)
{
    if (number == -1 || !queue_.remove(number))
        return;
    if (number == current_)
        ShowNext();
}

void NotificationConsole::Clear()
{
    queue_.clear();
    ShowNext();
}

QString NotificationConsole::CurrentText() const
{
    return current_ == -1 ? QString() : queue_.value(current_).text.toString();
}

void NotificationConsole::OnDisplayTimeOver()
{
    RemoveNotification(current_);
}

void NotificationConsole::ShowNext()
{
    timer_.stop();
    current_ = queue_.isEmpty() ? -1 : queue_.firstKey();
    if (current_ != -1)
        timer_.start(queue_.first().duration_ms);
    emit SignalNotificationChanged(current_);
}
