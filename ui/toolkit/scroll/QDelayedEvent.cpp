#include "ui/toolkit/scroll/QDelayedEvent.h"

#include <QCoreApplication>
#include <QEvent>

QDelayedEvent::QDelayedEvent(QEvent* event, QObject* parent)
    : QObject(parent), timer_(new QTimer(this)), event_(event)
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QDelayedEvent::timerTimeout);
}

QDelayedEvent::~QDelayedEvent()
{
    delete event_;
}

void QDelayedEvent::Post(QObject* receiver, int milliseconds)
{
    if (!receiver) {
        delete this;
        return;
    }
    receiver_ = receiver;
    connect(receiver, &QObject::destroyed, this, &QDelayedEvent::receiverDestroyed);
    timer_->start(milliseconds);
}

void QDelayedEvent::timerTimeout()
{
    if (receiver_) {
        QCoreApplication::postEvent(receiver_, event_);
        event_ = nullptr;
    }
    deleteLater();
}

void QDelayedEvent::receiverDestroyed()
{
    receiver_ = nullptr;
    timer_->stop();
    delete this;
}

void PostDelayedEvent(QObject* receiver, QEvent* event, int milliseconds)
{
    (new QDelayedEvent(event, nullptr))->Post(receiver, milliseconds);
}
