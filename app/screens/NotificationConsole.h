#pragma once

#include "core/services/INotificationConsole.h"
#include "system/registry/QZComponentBase.h"

#include <QMap>
#include <QTimer>

// The notification console: queues the posted messages by id and shows the head one in its
// text widgets, counting its seconds with a one-second tick; a second after the queue has run
// empty it closes (SignalStatusChanged, SignalConsoleClosed) unless a message arrives first.
// GUI thread only.
class NotificationConsole : public System::QZComponentBase, public Core::INotificationConsole
{
    Q_OBJECT
public:
    NotificationConsole();

    void Initialize() override;
    void Register() override;

    int AddNotification(const Notification& notification) override;
    void RemoveNotification(int id) override;
    void Clear() override;
    QGraphicsVortWidget* CreateWidget(QGraphicsItem* parent) override;

    // True from a post to an idle console (or a show) until the queue runs empty.
    bool IsOpen() const { return open_; }
    // The id of the message on screen; -1 when none is.
    int CurrentId() const { return currentId_; }

signals:
    void SignalStatusChanged();
    void SignalConsoleOpened();
    void SignalConsoleClosed();
    void SignalNewNotification(System::UIString text);

public slots:
    // One tick: shows a new head, counts its seconds down and moves on when it is over.
    void OnTimeout();
    void OnTimeToDie();

private:
    struct Entry
    {
        System::UIString text;
        int minimumSeconds = 0;
        int seconds = 0;
        std::string tag;
        bool shown = false;
    };

    void Show(const System::UIString& text);
    void Reset();

    bool open_ = false;
    QMap<int, Entry> queue_;   // by id; the first entry is the head
    QTimer tickTimer_;
    int currentId_ = -1;
    int nextId_ = 1;
    QTimer closingTimer_;
};
