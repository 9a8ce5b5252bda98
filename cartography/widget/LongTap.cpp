#include "cartography/widget/LongTap.h"

LongTap::LongTap(int intervalMs)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &LongTap::OnTimeout);
}

LongTap::~LongTap() = default;

void LongTap::Press()
{
    if (onPress)
        onPress();
    state_ = Short;
    if (timer_.interval() != 0)
        timer_.start();
}

void LongTap::OnTimeout()
{
    if (onLongTap)
        onLongTap();
    state_ = Long;
}

void LongTap::Release()
{
    timer_.stop();
    const State was = state_;
    state_ = Undecided;
    if (was == Long) {
        if (onLongTapRelease)
            onLongTapRelease();
    } else if (onRelease) {
        onRelease();
    }
}
