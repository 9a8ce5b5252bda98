#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QPointer>

#include <deque>
#include <functional>

class QPropertyAnimation;
class QTimer;

// The scroll bar of a scroll area; its opacities per state come from the theme.
class GraphicsScrollBar : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal activeOpacity READ activeOpacity WRITE setActiveOpacity)
    Q_PROPERTY(qreal inactiveOpacity READ inactiveOpacity WRITE setInactiveOpacity)

public:
    explicit GraphicsScrollBar(QGraphicsItem* parent = nullptr);
    qreal activeOpacity() const { return active_; }
    void setActiveOpacity(qreal value);
    qreal inactiveOpacity() const { return inactive_; }
    void setInactiveOpacity(qreal value);

private:
    qreal active_ = 1;
    qreal inactive_ = 0;
};

// A view that moves one content widget along its orientation. The offset grows as the content
// moves up (or left). A finger (the left mouse button) drags the content while scrolling is
// enabled, also when the press lands on an item inside; a drag released with speed starts a flick
// that slows down at a constant rate and bounces back at the scroll limits. Animated scrolling
// uses the area's easing curve. GUI thread.
class GraphicsScrollArea : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(QEasingCurve::Type curveType READ curveType WRITE setCurveType)

public:
    static constexpr int c_default_animation_period = 100;
    // How fast a flick slows down, pixels per second squared.
    static constexpr int c_kinetic_deceleration = 2000;
    // Interval of the flick timer, ms.
    static constexpr int c_kinetic_interval = 15;
    // Only the finger's movement during this last stretch before the release gives the flick's
    // speed, ms: a finger that rested longer before it was lifted does not flick.
    static constexpr int c_release_window = 100;
    // Finger travel on an item inside before the area takes the press over as a drag, pixels.
    static constexpr int c_drag_threshold = 15;

    // A monotonic clock in milliseconds.
    using Clock = std::function<qint64()>;

    GraphicsScrollArea(Qt::Orientation orientation, Qt::Alignment contentAlignment, QGraphicsItem* parent = nullptr);

    int offset() const { return offset_; }
    // Moves the content at once, clamped to the scroll range.
    void setOffset(int offset);
    int minimumOffset() const { return minimum_; }
    int maximumOffset() const { return maximum_; }
    QGraphicsWidget* contentWidget() const { return content_; }
    Qt::Orientation orientation() const { return orientation_; }

    // The limits of drags and flicks; a flick that reaches one bounces back to rest there.
    virtual int LowestScrollOffset() const { return minimum_; }
    virtual int HighestScrollOffset() const { return maximum_; }

    // Animates the offset to the clamped target: |distance| * 1000 / speed ms for a speed above
    // 0, the default period otherwise. Nothing while scrolling is disabled.
    void ScrollTo(int target, int speed);
    // The screen manager's default animation period (0 while its animations are off), or
    // c_default_animation_period without a screen manager.
    int DefaultAnimationPeriod() const;
    int DefaultScrollSpeed() const;
    void SetScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool IsScrollEnabled() const { return scrollEnabled_; }
    // Stops a running flick where it is, without kineticMovementFinished().
    void StopKineticMovement();
    // A flick or an offset animation runs, or a finger holds the content.
    bool IsMoving() const;
    void SetKineticStopSpeed(int speed) { stopSpeed_ = speed < 0 ? -speed : speed; }
    int KineticStopSpeed() const { return stopSpeed_; }
    QEasingCurve::Type curveType() const { return curve_; }
    void setCurveType(QEasingCurve::Type type) { curve_ = type; }
    GraphicsScrollBar* ScrollBar() const { return scrollBar_; }

    // Advances a running flick by `ms` milliseconds; the area's timer calls it with the time
    // elapsed on the clock. The flick ends, emitting kineticMovementFinished(), when its speed
    // falls below the stop speed or would change direction; a press that catches it ends it the
    // same way, while the finger holds the content. A flick that reaches a scroll limit stops
    // and bounces back without that signal. Nothing without a flick.
    void KineticStep(int ms);
    // Replaces the clock that times finger moves and flick steps; an empty clock restores the
    // steady wall clock.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

signals:
    void offsetChanged();
    void kineticMovementFinished();

protected:
    // The content and the scroll range it gives; the area positions it.
    void SetContentWidget(QGraphicsWidget* content);
    void UpdateScrollRange();
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void ungrabMouseEvent(QEvent* event) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private:
    struct FingerSample
    {
        qint64 time;
        qreal position;
    };

    void PlaceContent();
    qint64 Now() const;
    qreal AxisPosition(const QPointF& scenePos) const;
    void Hold(qreal position);
    void DragTo(qreal position);
    void Release(qreal position);
    void LetGo();
    void RecordFinger(qreal position);
    double ReleaseVelocity() const;
    void Flick(double velocity);
    void EndFlick();
    void Bounce(int limit, int beyond);
    void AnimateOffset(int target, int duration);
    void OnKineticTimer();

    Qt::Orientation orientation_;
    Qt::Alignment alignment_;
    QGraphicsWidget* content_ = nullptr;
    GraphicsScrollBar* scrollBar_;
    QPointer<QPropertyAnimation> animation_;
    QEasingCurve::Type curve_ = QEasingCurve::OutCubic;
    int offset_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
    int stopSpeed_ = 0;
    bool scrollEnabled_ = true;

    // The finger: held from press to release; `pressPosition_` and `pressOffset_` anchor the
    // drag; `samples_` holds the positions of the last c_release_window ms, oldest first.
    bool held_ = false;
    bool dragTaken_ = false;   // a press on an item inside became the area's drag
    qreal pressPosition_ = 0;
    int pressOffset_ = 0;
    std::deque<FingerSample> samples_;

    // The flick: its exact offset and speed (pixels per second, positive as the offset grows).
    QTimer* kineticTimer_;
    bool flicking_ = false;
    double flickOffset_ = 0;
    double velocity_ = 0;
    qint64 lastTick_ = 0;

    Clock clock_;
    QElapsedTimer wallClock_;
};
