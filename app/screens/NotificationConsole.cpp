#include "app/screens/NotificationConsole.h"

#include "system/registry/ComponentRegistry.h"
#include "ui/framework/IConsoleGraphicsWidget.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QGraphicsItem>
#include <QGraphicsWidget>
#include <QMetaObject>

NotificationConsole::NotificationConsole()
    : QZComponentBase("NotificationConsole")
{
    closingTimer_.setSingleShot(true);
    closingTimer_.setInterval(1000);
    connect(&closingTimer_, &QTimer::timeout, this, &NotificationConsole::OnTimeToDie);
}

void NotificationConsole::Initialize()
{
    connect(&tickTimer_, &QTimer::timeout, this, &NotificationConsole::OnTimeout, Qt::UniqueConnection);
}

void NotificationConsole::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<Core::INotificationConsole>(this);
    System::ComponentPrivate::RegisterInterface<NotificationConsole>(this);
}

int NotificationConsole::AddNotification(const Notification& notification)
{
    closingTimer_.stop();
    const int id = nextId_++;
    queue_.insert(id, Entry{notification.text, notification.minimumSeconds, notification.seconds, notification.tag,
                            false});
    if (tickTimer_.isActive())
        return id;
    open_ = true;
    emit SignalStatusChanged();
    tickTimer_.start(1000);
    QMetaObject::invokeMethod(this, "OnTimeout", Qt::QueuedConnection);
    return id;
}

void NotificationConsole::RemoveNotification(int id)
{
    const auto it = queue_.find(id);
    if (id == -1 || it == queue_.end())
        return;
    if (id == currentId_ && it->shown) {
        it->seconds = 0;
        OnTimeout();
        return;
    }
    queue_.erase(it);
}

void NotificationConsole::Clear()
{
    Reset();
}

QGraphicsVortWidget* NotificationConsole::CreateWidget(QGraphicsItem* parent)
{
    IConsoleGraphicsWidget* widget = WFPrivate::WidgetFactoryInfo<IConsoleGraphicsWidget, QGraphicsItem>::Create(parent);
    if (!widget)
        return nullptr;
    if (auto* object = dynamic_cast<QObject*>(widget))
        connect(this, SIGNAL(SignalNewNotification(System::UIString)), object,
                SLOT(OnSignalNewNotification(System::UIString)));
    if (!queue_.isEmpty())
        Show(queue_.first().text);
    return qobject_cast<QGraphicsVortWidget*>(widget->GetWidget());
}

void NotificationConsole::OnTimeout()
{
    // A head that leaves hands over to the next one within the same tick.
    for (;;) {
        if (queue_.isEmpty()) {
            Reset();
            return;
        }
        const auto head = queue_.begin();
        if (head.key() != currentId_) {
            currentId_ = head.key();
            head->shown = true;
            Show(head->text);
        }
        bool stays = true;
        if (head->seconds > 0)
            stays = --head->seconds > 0;
        else if (head->seconds == 0)
            stays = --head->minimumSeconds > 0;
        else if (head->seconds == -1 && head->minimumSeconds > 0)
            --head->minimumSeconds;
        if (stays)
            return;
        queue_.erase(head);
        currentId_ = -1;
    }
}

void NotificationConsole::OnTimeToDie()
{
    if (open_)
        return;
    emit SignalStatusChanged();
    emit SignalConsoleClosed();
}

void NotificationConsole::Show(const System::UIString& text)
{
    open_ = true;
    emit SignalNewNotification(System::UIString(text));
    emit SignalStatusChanged();
    emit SignalConsoleOpened();
}

void NotificationConsole::Reset()
{
    queue_.clear();
    open_ = false;
    currentId_ = -1;
    tickTimer_.stop();
    closingTimer_.start(1000);
}
