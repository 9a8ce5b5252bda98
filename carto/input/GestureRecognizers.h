#pragma once

#include "carto/input/Events.h"

#include "engine/io/tmMath.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <vector>

namespace Carto {

class ITimedEvent;
class ITimedEventScheduler;

// Bit values, so that the answers for one event can be or-ed.
enum GestureResult : std::int32_t
{
    Undecided = 1,
    Failed = 2,     // not this gesture; the recognizer has reset itself
    Recognized = 4, // this gesture takes the touch sequence
};

class IGestureRecognizer
{
public:
    virtual ~IGestureRecognizer() = default;
    virtual GestureResult recognize(const TouchEvent& event) = 0;
    virtual void reset() = 0;
};

// Taps, tap series and multi-finger taps: the TapEvent goes to the target `tapTimeout` ms after
// the last tap of a series. Distances are widget pixels. GUI thread only.
class TapRecognizer : public IGestureRecognizer
{
public:
    TapRecognizer(IEventProcessor* target, const boost::shared_ptr<ITimedEventScheduler>& scheduler, unsigned tolerance,
                  int tapTimeout, int multiTouchDuration);
    GestureResult recognize(const TouchEvent& event) override;
    void reset() override;
    void on_tap_timer(const boost::shared_ptr<ITimedEvent>& timer);

private:
    enum State
    {
        Idle = 0,
        Touching = 1,
        Releasing = 2,
        Waiting = 3,
    };
    GestureResult touching(const TouchEvent& event);
    GestureResult releasing(const TouchEvent& event);
    GestureResult released_all();
    void start_tap(const TouchEvent& event);

    IEventProcessor* target_;
    boost::shared_ptr<ITimedEventScheduler> scheduler_;
    int tapTimeout_;
    int multiTouchDuration_;
    float tolerance_;
    State state_ = Idle;
    boost::shared_ptr<ITimedEvent> timer_;
    bool hasSavedEvent_ = false;
    TouchEvent savedEvent_{{}, 0, 1};
    std::int32_t activeTouches_ = 0;
    std::int32_t touchCount_ = 0;
    std::int32_t tapCount_ = 1;
    std::uint64_t releaseTime_ = 0;
    std::uint64_t pressTime_ = 0;
    std::vector<tmmath::vector2r> currentPoints_;
    std::vector<tmmath::vector2r> firstPoints_;
};

// A finger held still: LongTouchEvent Started after `holdDuration` ms, Finished after twice that,
// Cancelled when a started one is abandoned. GUI thread only.
class LongTouchRecognizer : public IGestureRecognizer
{
public:
    LongTouchRecognizer(IEventProcessor* target, const boost::shared_ptr<ITimedEventScheduler>& scheduler,
                        float tolerance, int holdDuration);
    GestureResult recognize(const TouchEvent& event) override;
    void reset() override;
    bool on_timer(const boost::shared_ptr<ITimedEvent>& timer);

private:
    enum State
    {
        Idle = 0,
        Holding = 1,
        Started = 2,
        Finished = 3,
    };
    GestureResult start(const TouchEvent& event);
    void schedule();

    IEventProcessor* target_;
    boost::shared_ptr<ITimedEventScheduler> scheduler_;
    int holdDuration_;
    float tolerance_;
    State state_ = Idle;
    boost::shared_ptr<ITimedEvent> timer_;
    Point2d<int> position_;
};

// Offers each touch sequence to the recognizers in order and holds its events back while any
// is undecided: a recognizer that takes the sequence sends its own event and the held ones are
// dropped; when all fail, the held events and the rest of the sequence go to the target's
// on_touch, each once and in order. A new sequence drops events held from an unresolved one.
class TouchEventProcessor
{
public:
    explicit TouchEventProcessor(IEventProcessor* target);
    virtual ~TouchEventProcessor() = default;

    void add_recognizer(const boost::shared_ptr<IGestureRecognizer>& recognizer);
    void process(TouchEvent& event);
    // Abandons the current sequence: the target hears on_cancel when the sequence was passing
    // through, otherwise the recognizers are reset.
    void cancel();

private:
    enum State
    {
        Idle = 0,
        Recognizing = 1,
        PassThrough = 2,
    };
    struct Entry
    {
        boost::shared_ptr<IGestureRecognizer> recognizer;
        std::int32_t last_result;
    };
    void recognize(TouchEvent& event, bool newSequence);

    IEventProcessor* target_;
    std::vector<Entry> recognizers_;
    State state_ = Idle;
    std::list<TouchEvent> held_;
};

// True when the event's points match the reference within the tolerance (see the touch rules:
// with one finger more, exactly one event point must be far from every reference point).
bool points_match(const std::vector<tmmath::vector2r>& reference, const TouchEvent& event, float tolerance);

} // namespace Carto
