#pragma once

#include "carto/qt/TimedEvent.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <vector>

namespace CartoTest {

// A timed-event scheduler on a clock the test moves: advance_to fires every event that falls due,
// in order of its due time. Dropped events never fire.
class FakeScheduler : public Carto::ITimedEventScheduler
{
public:
    std::int64_t now = 0;

    class Event : public Carto::ITimedEvent, public boost::enable_shared_from_this<Event>
    {
    public:
        Event(FakeScheduler& owner, int interval, const Carto::TimedEventCallback& callback, bool repeat)
            : owner_(owner), interval_(interval), callback_(callback), repeat_(repeat), due_(owner.now + interval)
        {
        }
        void restart() override
        {
            if (active_)
                due_ = owner_.now + interval_;
        }

    private:
        friend class FakeScheduler;
        FakeScheduler& owner_;
        int interval_;
        Carto::TimedEventCallback callback_;
        bool repeat_;
        std::int64_t due_;
        bool active_ = true;
    };

    boost::shared_ptr<Carto::ITimedEvent> schedule(int interval, const Carto::TimedEventCallback& callback,
                                                   bool repeat) override
    {
        auto event = boost::make_shared<Event>(*this, interval, callback, repeat);
        events_.push_back(event);
        return event;
    }

    void advance_to(std::int64_t time)
    {
        for (;;) {
            boost::shared_ptr<Event> next;
            for (const auto& weak : events_) {
                auto event = weak.lock();
                if (event && event->active_ && event->due_ <= time && (!next || event->due_ < next->due_))
                    next = event;
            }
            if (!next)
                break;
            now = next->due_;
            if (next->repeat_)
                next->due_ += next->interval_;
            else
                next->active_ = false;
            next->callback_(next);
        }
        now = time;
    }

    // Events still held by someone and not yet fired.
    int pending() const
    {
        int count = 0;
        for (const auto& weak : events_) {
            auto event = weak.lock();
            count += event && event->active_ ? 1 : 0;
        }
        return count;
    }

private:
    std::vector<boost::weak_ptr<Event>> events_;
};

} // namespace CartoTest
