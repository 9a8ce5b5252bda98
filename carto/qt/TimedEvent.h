#pragma once

#include <QTimer>

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace Carto {

// A scheduled callback; the timer runs as long as a shared pointer to it is held, and dropping
// the last one cancels it.
class ITimedEvent
{
public:
    virtual ~ITimedEvent() = default;
    // An active timer starts its interval again from now; an expired single-shot one stays so.
    virtual void restart() = 0;
};

using TimedEventCallback = boost::function<void(const boost::shared_ptr<ITimedEvent>&)>;

// Schedules millisecond callbacks on the calling thread, which must run an event loop.
class ITimedEventScheduler
{
public:
    virtual ~ITimedEventScheduler() = default;
    // A new running event that calls `callback` with itself after `interval` ms, once or, with
    // `repeat`, every interval until it is dropped.
    virtual boost::shared_ptr<ITimedEvent> schedule(int interval, const TimedEventCallback& callback, bool repeat) = 0;
};

// A precise QTimer of the scheduling thread. The callback may drop the owner's pointer: the
// event then goes after the callback returns.
class QTimedEvent : public QTimer, public ITimedEvent, public boost::enable_shared_from_this<QTimedEvent>
{
    Q_OBJECT
public:
    QTimedEvent(int interval, const TimedEventCallback& callback, bool repeat);

    void restart() override;

public slots:
    void on_timeout();

private:
    TimedEventCallback callback_;
};

class QTimedEventScheduler : public ITimedEventScheduler
{
public:
    boost::shared_ptr<ITimedEvent> schedule(int interval, const TimedEventCallback& callback, bool repeat) override;
};

} // namespace Carto
