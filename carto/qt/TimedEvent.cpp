#include "carto/qt/TimedEvent.h"

#include <boost/make_shared.hpp>

namespace Carto {

QTimedEvent::QTimedEvent(int interval, const TimedEventCallback& callback, bool repeat)
    : callback_(callback)
{
    connect(this, SIGNAL(timeout()), this, SLOT(on_timeout()), Qt::AutoConnection);
    setTimerType(Qt::PreciseTimer);
    setInterval(interval);
    setSingleShot(!repeat);
    start();
}

void QTimedEvent::restart()
{
    if (isActive())
        start();
}

void QTimedEvent::on_timeout()
{
    const boost::shared_ptr<QTimedEvent> self = shared_from_this();
    callback_(self);
}

boost::shared_ptr<ITimedEvent> QTimedEventScheduler::schedule(int interval, const TimedEventCallback& callback,
                                                              bool repeat)
{
    return boost::make_shared<QTimedEvent>(interval, callback, repeat);
}

} // namespace Carto
