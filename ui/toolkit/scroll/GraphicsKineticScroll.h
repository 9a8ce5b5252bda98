#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Turns the finger positions of one drag along one axis into scroll steps: mouseMoveOffset while
// the finger is down, then, after a fast enough release (300 px/s or more, within 0.5 s of the
// press and 100 ms of the last move), kineticMoveOffset steps every 15 ms of a movement that
// slows down at 0.6 of its starting speed per second (clamped to 3000 px/s). A movement's last
// signals are kineticMoveOffset(0) and kineticMovementFinished(). Before any flick the velocity
// and deceleration read 0. GUI thread only.
class GraphicsKineticScroll : public QObject
{
    Q_OBJECT

public:
    // Milliseconds of a monotonic clock; tests install their own.
    using Clock = std::function<qint64()>;

    explicit GraphicsKineticScroll(QObject* parent = nullptr);
    ~GraphicsKineticScroll() override;

    // Starts a gesture; false when it stopped a running movement.
    bool Press(int position);
    void Move(int position);
    // May start a movement; a gesture of 0 ms has no speed and does not flick.
    void Release(int position);
    void Flick(float velocity);
    // Ends a movement without a signal.
    void Stop();
    bool IsMoving() const { return timer_ != nullptr; }
    void ResetPositions() { startPosition_ = lastPosition_ = -1; }

    int stopSpeed() const { return stopSpeed_; }
    void setStopSpeed(int speed);
    float deceleration() const { return deceleration_; }
    void setDeceleration(float deceleration) { deceleration_ = deceleration; }
    float velocity() const { return velocity_; }
    void SetClock(Clock clock) { clock_ = std::move(clock); }

signals:
    void mouseMoveOffset(qreal offset);
    void kineticMoveOffset(qreal offset);
    void kineticMovementFinished();

public slots:
    // One step of the movement.
    void animator();

private:
    QTimer* timer_ = nullptr;   // owned; null while no movement runs
    float velocity_ = 0;
    qint64 lastTick_ = 0;
    float deceleration_ = 0;
    float decelerationFactor_ = 0.6f;
    float minimumFlickSpeed_ = 300.0f;
    float minimumGestureTime_ = 0.0f;
    float maximumGestureTime_ = 500.0f;
    qint64 gestureStart_ = 0;
    qint64 lastMove_ = -1;
    int lastPosition_ = -1;
    int startPosition_ = -1;
    int stopSpeed_ = 0;
    Clock clock_;
};
