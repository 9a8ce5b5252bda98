#include "ui/toolkit/scroll/GraphicsKineticScroll.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const float kMaximumSpeed = 3000.0f;
const int kStepMilliseconds = 15;
const qint64 kRestMilliseconds = 100;

qint64 KineticClock()
{
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    return since.elapsed();
}

} // namespace

GraphicsKineticScroll::GraphicsKineticScroll(QObject* parent) : QObject(parent), clock_(&KineticClock)
{
    gestureStart_ = clock_();
}

GraphicsKineticScroll::~GraphicsKineticScroll()
{
    delete timer_;
}

void GraphicsKineticScroll::setStopSpeed(int speed)
{
    stopSpeed_ = std::abs(speed);
}

bool GraphicsKineticScroll::Press(int position)
{
    const bool wasIdle = !timer_;
    if (timer_) {
        timer_->stop();
        timer_->deleteLater();
        timer_ = nullptr;
    }
    startPosition_ = lastPosition_ = position;
    lastMove_ = gestureStart_ = clock_();
    return wasIdle;
}

void GraphicsKineticScroll::Move(int position)
{
    lastMove_ = clock_();
    const int offset = position - lastPosition_;
    lastPosition_ = position;
    emit mouseMoveOffset(offset);
}

void GraphicsKineticScroll::Release(int position)
{
    if (startPosition_ < 0 || timer_)
        return;
    const qint64 now = clock_();
    const float seconds = float(now - gestureStart_) / 1000.0f;
    if (minimumGestureTime_ / 1000.0f > seconds || maximumGestureTime_ / 1000.0f < seconds)
        return;
    if (lastMove_ >= 0 && now - lastMove_ > kRestMilliseconds)
        return;
    if (seconds <= 0)
        return;
    Flick(float(position - startPosition_) / seconds);
    ResetPositions();
}

void GraphicsKineticScroll::Flick(float velocity)
{
    if (minimumFlickSpeed_ > std::abs(velocity))
        return;
    velocity_ = std::max(-kMaximumSpeed, std::min(kMaximumSpeed, velocity));
    deceleration_ = -(velocity_ * decelerationFactor_);
    lastTick_ = clock_();
    delete timer_;
    timer_ = new QTimer;
    connect(timer_, &QTimer::timeout, this, &GraphicsKineticScroll::animator);
    timer_->start(kStepMilliseconds);
}

void GraphicsKineticScroll::Stop()
{
    if (!timer_)
        return;
    timer_->stop();
    timer_->deleteLater();
    timer_ = nullptr;
}

void GraphicsKineticScroll::animator()
{
    const qint64 now = clock_();
    const float t = float(std::llabs(now - lastTick_)) / 1000.0f;
    const float next = velocity_ + deceleration_ * t;
    if (deceleration_ * next > 0 || float(stopSpeed_) > std::abs(next)) {
        emit kineticMoveOffset(0);
        Stop();
        emit kineticMovementFinished();
        return;
    }
    emit kineticMoveOffset((t * (deceleration_ * t)) * 0.5f + t * velocity_);
    velocity_ = next;
    lastTick_ = now;
}
