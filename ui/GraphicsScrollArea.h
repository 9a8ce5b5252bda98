#pragma once

#include "ui/QGraphicsVortWidget.h"

#include <QEasingCurve>
#include <QPointer>

class QPropertyAnimation;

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
// moves up (or left). Animated scrolling uses the area's easing curve. GUI thread.
class GraphicsScrollArea : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(QEasingCurve::Type curveType READ curveType WRITE setCurveType)

public:
    static const int c_default_animation_period = 100;

    GraphicsScrollArea(Qt::Orientation orientation, Qt::Alignment contentAlignment, QGraphicsItem* parent = nullptr);

    int offset() const { return offset_; }
    // Moves the content at once, clamped to the scroll range.
    void setOffset(int offset);
    int minimumOffset() const { return minimum_; }
    int maximumOffset() const { return maximum_; }
    QGraphicsWidget* contentWidget() const { return content_; }
    Qt::Orientation orientation() const { return orientation_; }

    virtual int LowestScrollOffset() const { return minimum_; }
    virtual int HighestScrollOffset() const { return maximum_; }

    // Animates the offset to the clamped target: |distance| * 1000 / speed ms for a speed above
    // 0, the default period otherwise. Nothing while scrolling is disabled.
    void ScrollTo(int target, int speed);
    int DefaultAnimationPeriod() const { return c_default_animation_period; }
    int DefaultScrollSpeed() const;
    void SetScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool IsScrollEnabled() const { return scrollEnabled_; }
    void StopKineticMovement();
    // A flick or an offset animation runs, or a finger holds the content.
    bool IsMoving() const;
    void SetKineticStopSpeed(int speed) { stopSpeed_ = speed < 0 ? -speed : speed; }
    int KineticStopSpeed() const { return stopSpeed_; }
    QEasingCurve::Type curveType() const { return curve_; }
    void setCurveType(QEasingCurve::Type type) { curve_ = type; }
    GraphicsScrollBar* ScrollBar() const { return scrollBar_; }

signals:
    void offsetChanged();
    void kineticMovementFinished();

protected:
    // The content and the scroll range it gives; the area positions it.
    void SetContentWidget(QGraphicsWidget* content);
    void UpdateScrollRange();
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void PlaceContent();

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
    bool held_ = false;
};
