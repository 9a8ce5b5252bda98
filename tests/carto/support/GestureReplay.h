#pragma once

#include "carto/input/Events.h"
#include "carto/input/GestureRecognizers.h"

#include "tests/carto/support/FakeScheduler.h"

#include <sstream>
#include <string>
#include <vector>

namespace CartoTest {

// Logs every event it receives with the scheduler's time: "tap x,y n/f@t", "long started@t",
// "touch states@t", "cancel@t", one per line.
class RecordingView : public Carto::IEventProcessor
{
public:
    explicit RecordingView(const FakeScheduler& clock) : clock_(clock) {}
    std::string log;
    int touches = 0;

    void on_tap(Carto::TapEvent& e) override
    {
        line() << "tap " << e.position().x << "," << e.position().y << " " << e.tap_count() << "/" << e.touch_count();
        end();
        e.accept();
    }
    void on_long_touch(Carto::LongTouchEvent& e) override
    {
        static const char* const stages[] = {"started", "cancelled", "finished"};
        line() << "long " << stages[int(e.stage())];
        end();
    }
    void on_touch(Carto::TouchEvent& e) override
    {
        ++touches;
        line() << "touch " << e.states() << " #" << e.timestamp();
        end();
        e.accept();
    }
    void on_cancel(Carto::CancelEvent&) override
    {
        line() << "cancel";
        end();
    }

private:
    std::ostringstream& line()
    {
        out_.str("");
        return out_;
    }
    void end() { log += out_.str() + "@" + std::to_string(clock_.now) + "\n"; }

    const FakeScheduler& clock_;
    std::ostringstream out_;
};

// Replays a script of touch events through a touch event processor. A line is
// "t p|m|r x y [p|m|r x y ...]" (one touch point a state and position) or "t cancel"; after the
// last line the clock runs to `until`. Each event's timestamp is its line's t.
inline void replay(Carto::TouchEventProcessor& processor, FakeScheduler& scheduler, const std::string& script,
                   std::int64_t until)
{
    std::istringstream lines(script);
    std::string text;
    while (std::getline(lines, text)) {
        std::istringstream in(text);
        std::int64_t t;
        if (!(in >> t))
            continue;
        scheduler.advance_to(t);
        std::string word;
        std::vector<Carto::TouchPoint> points;
        while (in >> word) {
            if (word == "cancel") {
                processor.cancel();
                continue;
            }
            Carto::TouchPoint point{word == "p" ? Carto::Pressed : word == "r" ? Carto::Released : Carto::Moved, {}};
            in >> point.position.x >> point.position.y;
            points.push_back(point);
        }
        if (!points.empty()) {
            Carto::TouchEvent event(points, 0, std::uint64_t(t));
            processor.process(event);
        }
    }
    scheduler.advance_to(until);
}

} // namespace CartoTest
