#pragma once

#include <QObject>
#include <QTimer>

class QEvent;

// Posts one event to a receiver after a delay, then deletes itself. It owns the event until it is
// posted; a receiver destroyed before the delay ends takes nothing and the event is deleted.
// GUI thread.
class QDelayedEvent : public QObject
{
    Q_OBJECT

public:
    QDelayedEvent(QEvent* event, QObject* parent);
    ~QDelayedEvent() override;

    // A null receiver deletes the object (and the event) at once.
    void Post(QObject* receiver, int milliseconds);

public slots:
    void timerTimeout();
    void receiverDestroyed();

private:
    QTimer* timer_;
    QObject* receiver_ = nullptr;
    QEvent* event_;
};

// Posts `event` (taken over) to `receiver` in `milliseconds`.
void PostDelayedEvent(QObject* receiver, QEvent* event, int milliseconds);
