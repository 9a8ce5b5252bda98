#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QAbstractAnimation>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>

class GraphicsKineticScroll;
class GraphicsScrollArea;
class GraphicsScrollBar;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QPropertyAnimation;
class ScrollAreaBackground;

// The working state of a scroll area. Subclasses of the area may bring their own record with
// other steps; the area owns and deletes it. GUI thread.
class GraphicsScrollAreaPrivate
{
public:
    GraphicsScrollAreaPrivate(GraphicsScrollArea* owner, Qt::Orientation orientation, Qt::Alignment alignment);
    virtual ~GraphicsScrollAreaPrivate();

    // Moves the content to the whole pixel nearest `offset`, unclamped, and keeps the offset
    // clamped to [minimum, maximum]; nothing without a content.
    virtual void setOffset(qreal offset);
    virtual void UpdateScrollBar(qreal position, qreal maximum);
    // An animated scroll to the clamped target; speed in pixels per second, 0 or less for the
    // default duration.
    virtual void AnimateTo(int target, int speed);
    virtual void KineticMove(qreal step);
    virtual void DragMove(qreal step);
    virtual void WheelScroll(qreal delta);
    virtual bool KeyScroll(QKeyEvent* event);

    void Init();
    qreal AreaExtent() const;
    qreal ContentExtent() const;
    qreal ContentPosition() const;
    void UpdateMaximumOffset();
    void UpdateContentGeometry();
    void Bounce(int bound, int velocity);
    void Realign();
    void ScrollStep(bool towardsEnd, bool page);
    void ApplyStep(qreal step);
    // The touch: the finger's position once the drag threshold is swallowed, whether a release
    // at `position` is still a tap, the highlight's due time (0 = none), the synthetic click.
    int DragPosition(int position) const;
    bool IsTapCandidate(int position) const;
    void ScheduleHighlight(qint64 time);
    void PostPress(int x, int y);
    void SendClick(int x, int y);
    qint64 Elapsed() const;

    GraphicsScrollArea* owner;
    float offset = 0;
    float maximumOffset = 0;
    float minimumOffset = 0;
    int defaultDuration = 100;
    bool animating = false;
    QEasingCurve::Type curveType = QEasingCurve::OutQuad;
    ScrollAreaBackground* background = nullptr;
    GraphicsScrollBar* scrollBar = nullptr;
    QGraphicsWidget* content = nullptr;
    GraphicsKineticScroll* kinetic = nullptr;
    QPointer<QGraphicsWidget> highlighted;
    QPointer<QGraphicsWidget> pending;
    bool tapCancelled = false;
    int pressPosition = -1;
    QPointF pressScenePosition;
    int dragThreshold = 15;
    int tapRadius = 25;
    Qt::Orientation orientation;
    int scrollBarSize = 40;
    int clickDelay = 50;
    QTimer highlightTimer;
    QElapsedTimer clock;
    std::function<qint64()> testClock;   // replaces `clock` when set
    int highlightDelay = 200;
    Qt::Alignment alignment;
    qint64 highlightTime = 0;
    QPointer<QPropertyAnimation> animation;
    float wheelFactor = 1.0f / 1200.0f;
    float lineStep = 0.1f;
    // Whether `event` is a synthetic press or release this area posted (it carries its sender).
    bool IsOwnEvent(const QGraphicsSceneMouseEvent* event) const;
};

// Shows one content widget through a window and scrolls it along one axis: finger drags with a
// rubber band at the ends, kinetic movements after a fast release with a bounce at the bounds,
// animated scrolls, the wheel and keys. The offset is how far the content is moved back along
// the axis (content position = -offset). The area lies above its content and takes every press
// first: it lets presses through to widgets with AttributeTakesPress, highlights the item under a
// resting finger after 200 ms and replays a tap to it as a posted press and a release clickDelay
// ms later. GUI thread; the content is a child item that goes with the area.
class GraphicsScrollArea : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int clickDelay READ clickDelay WRITE setClickDelay)
    Q_PROPERTY(QEasingCurve::Type curveType READ curveType WRITE setCurveType)
    Q_PROPERTY(int scrollBarSize READ scrollBarSize WRITE setScrollBarSize)
    Q_PROPERTY(qreal offset READ offset WRITE setOffset)

public:
    GraphicsScrollArea(QGraphicsItem* parent, Qt::Orientation orientation, Qt::Alignment alignment);
    // Takes ownership of `record`, made for this area.
    GraphicsScrollArea(QGraphicsItem* parent, GraphicsScrollAreaPrivate* record);
    ~GraphicsScrollArea() override;

    int type() const override { return UserType + 2; }

    QGraphicsWidget* contentWidget() const { return d_->content; }
    // Replaces the content; the previous one is taken off the area, not deleted.
    void setContentWidget(QGraphicsWidget* content);
    // Minus the content's position along the axis; 0 without a content.
    qreal offset() const;
    void setOffset(qreal offset);
    int maximumOffset() const { return int(d_->maximumOffset); }
    int minimumOffset() const { return int(d_->minimumOffset); }
    // Where movements come to rest.
    virtual qreal lowerOffsetBound() const;
    virtual qreal upperOffsetBound() const;
    void ScrollTo(int target, int speed);
    // A kinetic movement or an animated scroll runs, or a finger is on the area.
    bool IsScrolling() const;
    void StopKineticMovement();
    void UpdateContentGeometry() { d_->UpdateContentGeometry(); }
    bool canScrollBackward() const;
    bool canScrollForward() const;
    void setScrollingEnabled(bool enabled) { scrollingEnabled_ = enabled; }
    bool isScrollingEnabled() const { return scrollingEnabled_; }
    bool isHighlightEnabled() const { return highlightEnabled_; }
    void setHighlightEnabled(bool enabled) { highlightEnabled_ = enabled; }
    Qt::Orientation orientation() const { return d_->orientation; }
    GraphicsScrollBar* scrollBar() const { return d_->scrollBar; }
    GraphicsKineticScroll* kineticScroll() const { return d_->kinetic; }
    void setKineticStopSpeed(int speed);
    int kineticStopSpeed() const;
    // The screen manager's default animation period, or 100 ms without a screen manager.
    int animationDuration() const;
    // The area's width per animation duration, pixels per second; 0 while animations are off.
    int animationSpeed() const;
    // Lets keys scroll the area: Page Up/Down by 95 % of the view, arrows and the shortcut
    // codes 15/16 by a tenth; false for other keys or while scrolling is disabled.
    virtual bool ProcessKeyEvent(QKeyEvent* event);

    int clickDelay() const { return d_->clickDelay; }
    void setClickDelay(int ms) { d_->clickDelay = ms; }
    QEasingCurve::Type curveType() const { return d_->curveType; }
    void setCurveType(QEasingCurve::Type type) { d_->curveType = type; }
    int scrollBarSize() const { return d_->scrollBarSize; }
    void setScrollBarSize(int size);

    // Replaces the millisecond clock of the highlight delay and of the kinetic scroll (tests).
    void SetClock(std::function<qint64()> clock);

signals:
    void offsetChanged();
    void maximumOffsetChanged();
    void kineticMovementFinished();
    void offsetAnimationFinished();

public slots:
    void kineticMove(qreal step);
    void mouseMove(qreal step);
    void OnKineticMovementFinished();
    void OnAnimationStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);
    void OnDelayedHighLight();
    void highLightItem(QGraphicsItem* item, bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

    GraphicsScrollAreaPrivate* d_;

private:
    void Construct();
    int AxisPosition(const QGraphicsSceneMouseEvent* event) const;
    bool LetsPressThrough(const QPointF& scenePos) const;
    void ProbeHighlight(const QPointF& scenePos);

    bool scrollingEnabled_ = true;
    bool highlightEnabled_ = true;

    friend class GraphicsScrollAreaPrivate;
};
