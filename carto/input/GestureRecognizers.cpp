#include "carto/input/GestureRecognizers.h"

#include "carto/qt/TimedEvent.h"
#include "carto/view/Rounding.h"

#include <boost/bind/bind.hpp>

#include <cmath>
#include <cstdlib>

namespace Carto {

namespace {

constexpr std::uint64_t kReleaseGap = 400;

std::vector<tmmath::vector2r> points_of(const TouchEvent& event)
{
    std::vector<tmmath::vector2r> points;
    for (const TouchPoint& point : event.touch_points())
        points.push_back({float(point.position.x), float(point.position.y)});
    return points;
}

float distance(const tmmath::vector2r& a, const tmmath::vector2r& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

bool points_match(const std::vector<tmmath::vector2r>& reference, const TouchEvent& event, float tolerance)
{
    const std::vector<tmmath::vector2r> points = points_of(event);
    long d = std::labs(long(reference.size()) - long(points.size()));
    for (const tmmath::vector2r& point : points) {
        bool near = false;
        for (const tmmath::vector2r& r : reference)
            near = near || distance(point, r) < tolerance;
        if (!near)
            --d;
    }
    return d == 0;
}

TapRecognizer::TapRecognizer(IEventProcessor* target, const boost::shared_ptr<ITimedEventScheduler>& scheduler,
                             unsigned tolerance, int tapTimeout, int multiTouchDuration)
    : target_(target),
      scheduler_(scheduler),
      tapTimeout_(tapTimeout),
      multiTouchDuration_(multiTouchDuration),
      tolerance_(float(tolerance))
{
}

void TapRecognizer::start_tap(const TouchEvent& event)
{
    touchCount_ = activeTouches_ = std::int32_t(event.touch_points().size());
    currentPoints_ = points_of(event);
    firstPoints_ = currentPoints_;
    savedEvent_ = event;
    hasSavedEvent_ = true;
}

GestureResult TapRecognizer::released_all()
{
    timer_.reset();
    state_ = Waiting;
    timer_ = scheduler_->schedule(tapTimeout_, boost::bind(&TapRecognizer::on_tap_timer, this, boost::placeholders::_1),
                                  false);
    return Recognized;
}

GestureResult TapRecognizer::recognize(const TouchEvent& event)
{
    switch (state_) {
    case Idle:
        state_ = Touching;
        pressTime_ = event.timestamp();
        start_tap(event);
        return Undecided;
    case Touching:
        return touching(event);
    case Releasing:
        return releasing(event);
    case Waiting:
        if (points_match(firstPoints_, event, 3 * tolerance_)) {
            ++tapCount_;
            timer_.reset();
            timer_ = scheduler_->schedule(
                tapTimeout_, boost::bind(&TapRecognizer::on_tap_timer, this, boost::placeholders::_1), false);
            return Recognized;
        }
        reset();
        return Failed;
    }
    return Failed;
}

GestureResult TapRecognizer::touching(const TouchEvent& event)
{
    for (const TouchPoint& point : event.touch_points()) {
        if (point.state == Pressed) {
            start_tap(event);
        } else if (point.state == Moved) {
            if (!points_match(currentPoints_, event, tolerance_)) {
                reset();
                return Failed;
            }
        } else if (point.state == Released) {
            --activeTouches_;
            currentPoints_ = points_of(event);
            if (activeTouches_ > 0) {
                state_ = Releasing;
                releaseTime_ = event.timestamp();
                continue;
            }
            if (touchCount_ > 1 && event.timestamp() - pressTime_ > std::uint64_t(multiTouchDuration_)) {
                reset();
                return Failed;
            }
            return released_all();
        }
    }
    return Undecided;
}

GestureResult TapRecognizer::releasing(const TouchEvent& event)
{
    if (event.timestamp() - releaseTime_ > kReleaseGap) {
        reset();
        return Failed;
    }
    for (const TouchPoint& point : event.touch_points()) {
        if (point.state == Released) {
            --activeTouches_;
            currentPoints_ = points_of(event);
            if (activeTouches_ <= 0)
                return released_all();
        } else if (point.state == Moved) {
            if (!points_match(currentPoints_, event, tolerance_)) {
                reset();
                return Failed;
            }
        } else if (point.state == Pressed) {
            reset();
            return Failed;
        }
    }
    return Undecided;
}

void TapRecognizer::on_tap_timer(const boost::shared_ptr<ITimedEvent>&)
{
    const std::vector<TouchPoint>& points = savedEvent_.touch_points();
    float x = 0.0f, y = 0.0f;
    for (const TouchPoint& point : points) {
        x += float(point.position.x);
        y += float(point.position.y);
    }
    if (!points.empty()) {
        x /= float(points.size());
        y /= float(points.size());
    }
    TapEvent tap({round_to_int(x), round_to_int(y)}, tapCount_, touchCount_, savedEvent_.modifiers());
    target_->on_tap(tap);
    reset();
}

void TapRecognizer::reset()
{
    timer_.reset();
    state_ = Idle;
    activeTouches_ = 0;
    touchCount_ = 0;
    currentPoints_.clear();
    firstPoints_.clear();
    releaseTime_ = 0;
    tapCount_ = 1;
}

LongTouchRecognizer::LongTouchRecognizer(IEventProcessor* target,
                                         const boost::shared_ptr<ITimedEventScheduler>& scheduler, float tolerance,
                                         int holdDuration)
    : target_(target), scheduler_(scheduler), holdDuration_(holdDuration), tolerance_(tolerance)
{
}

void LongTouchRecognizer::schedule()
{
    timer_.reset();
    timer_ = scheduler_->schedule(
        holdDuration_, [this](const boost::shared_ptr<ITimedEvent>& timer) { on_timer(timer); }, false);
}

GestureResult LongTouchRecognizer::start(const TouchEvent& event)
{
    if (event.touch_points().size() != 1)
        return Failed;
    state_ = Holding;
    position_ = event.touch_points().front().position;
    schedule();
    return Undecided;
}

GestureResult LongTouchRecognizer::recognize(const TouchEvent& event)
{
    const std::size_t n = event.touch_points().size();
    switch (state_) {
    case Idle:
        return start(event);
    case Holding:
    case Started: {
        if (n != 1) {
            reset();
            return Failed;
        }
        const TouchPoint& point = event.touch_points().front();
        if (point.state == Moved) {
            const float d = std::hypot(float(point.position.x - position_.x), float(point.position.y - position_.y));
            if (d > tolerance_) {
                reset();
                return Failed;
            }
            return Undecided;
        }
        if (point.state == Released) {
            reset();
            return Failed;
        }
        return Undecided;
    }
    case Finished:
        // A new sequence starts afresh, also one of several fingers (a pinch after a long touch).
        if (event.states() == Pressed) {
            state_ = Idle;
            return start(event);
        }
        return Recognized;
    }
    return Failed;
}

bool LongTouchRecognizer::on_timer(const boost::shared_ptr<ITimedEvent>&)
{
    timer_.reset();
    if (state_ == Holding) {
        state_ = Started;
        LongTouchEvent started(position_, LongTouchStage::Started, 0);
        target_->on_long_touch(started);
        if (state_ == Started)
            schedule();
    } else if (state_ == Started) {
        state_ = Finished;
        LongTouchEvent finished(position_, LongTouchStage::Finished, 0);
        target_->on_long_touch(finished);
    }
    return false;
}

void LongTouchRecognizer::reset()
{
    timer_.reset();
    if (state_ == Started) {
        state_ = Idle;
        LongTouchEvent cancelled(position_, LongTouchStage::Cancelled, 0);
        target_->on_long_touch(cancelled);
    }
    state_ = Idle;
}

TouchEventProcessor::TouchEventProcessor(IEventProcessor* target) : target_(target) {}

void TouchEventProcessor::add_recognizer(const boost::shared_ptr<IGestureRecognizer>& recognizer)
{
    recognizers_.push_back({recognizer, Recognized});
}

void TouchEventProcessor::recognize(TouchEvent& event, bool newSequence)
{
    held_.push_back(event);
    std::int32_t bits = 0;
    for (std::size_t i = 0; i < recognizers_.size() && state_ != Idle; ++i) {
        Entry& entry = recognizers_[i];
        if (entry.last_result != Undecided && !newSequence) {
            bits |= entry.last_result;
            continue;
        }
        const GestureResult r = entry.recognizer->recognize(event);
        entry.last_result = r;
        bits |= r;
        if (r == Recognized) {
            state_ = Idle;
            held_.clear();
            for (std::size_t j = 0; j < recognizers_.size(); ++j)
                if (j != i)
                    recognizers_[j].recognizer->reset();
        }
    }
    if (state_ == Recognizing && bits == Failed) {
        state_ = PassThrough;
        held_.pop_back(); // the event itself follows the held ones
        return;
    }
    if (state_ != PassThrough)
        event.accept();
}

void TouchEventProcessor::process(TouchEvent& event)
{
    const bool newSequence = event.states() == Pressed;
    if (newSequence) {
        // Events held from a sequence that never resolved belong to no one now.
        held_.clear();
        state_ = recognizers_.empty() ? PassThrough : Recognizing;
    }
    if (state_ == Recognizing) {
        recognize(event, newSequence);
        if (state_ != PassThrough)
            return;
    }
    if (state_ == PassThrough) {
        std::list<TouchEvent> earlier;
        earlier.swap(held_);
        for (const TouchEvent& held : earlier) {
            TouchEvent copy(held);
            target_->on_touch(copy);
        }
        target_->on_touch(event);
        return;
    }
    event.accept();
}

void TouchEventProcessor::cancel()
{
    if (state_ == PassThrough) {
        CancelEvent cancel;
        target_->on_cancel(cancel);
    } else {
        for (Entry& entry : recognizers_)
            entry.recognizer->reset();
    }
    state_ = Idle;
    held_.clear();
}

} // namespace Carto
