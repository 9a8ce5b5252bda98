// Any touch sequence through the map view's touch event processor with the standard recognizers,
// the clock moving between events: every event reaches the view at most once and in order, and
// nothing crashes.
#include "carto/input/GestureRecognizers.h"
#include "tests/carto/support/FakeScheduler.h"
#include "tests/fuzz/FuzzInput.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class OrderCheckingView : public Carto::IEventProcessor
{
public:
    std::uint64_t last = 0;
    void on_touch(Carto::TouchEvent& event) override
    {
        // Timestamps are distinct and rising in the script: a repeat or a step back is a fault.
        if (event.timestamp() <= last)
            std::abort();
        last = event.timestamp();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    auto scheduler = boost::make_shared<CartoTest::FakeScheduler>();
    OrderCheckingView view;
    Carto::TouchEventProcessor processor(&view);
    processor.add_recognizer(boost::make_shared<Carto::LongTouchRecognizer>(&view, scheduler, 25.0f, 350));
    processor.add_recognizer(boost::make_shared<Carto::TapRecognizer>(&view, scheduler, 35u, 200, 300));
    std::uint64_t time = 1;
    while (!in.empty()) {
        time += 1 + in.take<std::uint8_t>() * 4u;
        scheduler->advance_to(std::int64_t(time));
        const std::uint8_t head = in.take<std::uint8_t>();
        if (head == 0xFF) {
            processor.cancel();
            continue;
        }
        std::vector<Carto::TouchPoint> points(head % 4);
        for (auto& point : points) {
            const std::uint8_t state = in.take<std::uint8_t>() % 3;
            point.state = state == 0 ? Carto::Pressed : state == 1 ? Carto::Moved : Carto::Released;
            point.position = {in.take<std::int16_t>(), in.take<std::int16_t>()};
        }
        Carto::TouchEvent event(points, 0, time);
        processor.process(event);
    }
    scheduler->advance_to(std::int64_t(time) + 10000);
    return 0;
}
