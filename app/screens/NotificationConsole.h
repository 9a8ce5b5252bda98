#pragma once

#include "core/services/INotificationConsole.h"
#include "system/registry/QZComponentBase.h"

#include <QMap>
#include <QTimer>

// The notification console: numbers its notifications from 1 on (numbers are never reused)
// and shows them one at a time, the lowest number first, each for its display time.
// GUI thread only.
class NotificationConsole : public System::QZComponentBase, public Core::INotificationConsole
{
    Q_OBJECT
public:
    NotificationConsole();

    void Initialize() override {}
    void Register() override;

    int AddNotification(const System::UIString& text, int duration_ms) override;
    void RemoveNotification(int number) override;
    void Clear() override;
    int CurrentNotification() const override { return current_; }

    // The text of the notification on display; empty while none is.
    QString CurrentText() const;
    int PendingCount() const { return queue_.size(); }

signals:
    // The notification on display changed (its number, -1 for none).
    void SignalNotificationChanged(int number);

private slots:
    void OnDisplayTimeOver();

private:
    struct Notification
    {
        System::UIString text;
        int duration_ms = 0;
    };

    void ShowNext();

    qint32 counter_ = 1;
    int current_ = -1;
    QMap<int, Notification> queue_;   // by number: the lowest is shown first
    QTimer timer_;
};
