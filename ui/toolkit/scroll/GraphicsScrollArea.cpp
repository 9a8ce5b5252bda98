#include "ui/toolkit/scroll/GraphicsScrollArea.h"

#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/TranslateKeyEvent.h"
#include "ui/toolkit/scroll/GraphicsKineticScroll.h"
#include "ui/toolkit/scroll/GraphicsScrollBar.h"

#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <algorithm>
#include <cmath>

// Paints the area's themed background behind the content: the area itself has no contents.
class ScrollAreaBackground : public QGraphicsItem
{
public:
    explicit ScrollAreaBackground(GraphicsScrollArea* area) : QGraphicsItem(area), area_(area)
    {
        setFlag(QGraphicsItem::ItemStacksBehindParent);
    }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), area_->boundingRect().size()); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        area_->paint(painter, option, widget);
    }

private:
    GraphicsScrollArea* area_;
};

namespace {

int ClampInt(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// The content's whole-pixel position property along the axis; a content that is not a toolkit
// widget has only Qt's own.
const char* AxisProperty(const QGraphicsWidget* content, Qt::Orientation orientation)
{
    const char* whole = orientation == Qt::Vertical ? "intY" : "intX";
    if (content->metaObject()->indexOfProperty(whole) >= 0)
        return whole;
    return orientation == Qt::Vertical ? "y" : "x";
}

} // namespace

// The record.

GraphicsScrollAreaPrivate::GraphicsScrollAreaPrivate(GraphicsScrollArea* owner, Qt::Orientation orientation,
                                                     Qt::Alignment alignment)
    : owner(owner), orientation(orientation), alignment(alignment)
{
    highlightTimer.setInterval(25);
}

GraphicsScrollAreaPrivate::~GraphicsScrollAreaPrivate() = default;

void GraphicsScrollAreaPrivate::Init()
{
    if (orientation == Qt::Vertical)
        scrollBar = new GraphicsVScrollBar(owner);
    else
        scrollBar = new GraphicsHScrollBar(owner);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(scrollBar, QStringLiteral("GraphicsScrollArea_scrollBar"));
    clock.start();
    if (const auto manager = Resolve<System::IScreenManager>())
        defaultDuration = manager->defaultAnimationPeriod();
    background = new ScrollAreaBackground(owner);
    QObject::connect(&highlightTimer, &QTimer::timeout, owner, &GraphicsScrollArea::OnDelayedHighLight);
}

qint64 GraphicsScrollAreaPrivate::Elapsed() const
{
    return testClock ? testClock() : clock.elapsed();
}

qreal GraphicsScrollAreaPrivate::AreaExtent() const
{
    return orientation == Qt::Vertical ? owner->size().height() : owner->size().width();
}

qreal GraphicsScrollAreaPrivate::ContentExtent() const
{
    if (!content)
        return 0;
    return orientation == Qt::Vertical ? content->size().height() : content->size().width();
}

qreal GraphicsScrollAreaPrivate::ContentPosition() const
{
    if (!content)
        return 0;
    return orientation == Qt::Vertical ? content->y() : content->x();
}

void GraphicsScrollAreaPrivate::setOffset(qreal x)
{
    if (!content)
        return;
    offset = float(ClampInt(int(x), int(minimumOffset), owner->maximumOffset()));
    const int r = QGraphicsVortWidget::RoundHalfUp(x);
    if (ContentPosition() == -r)
        return;
    if (orientation == Qt::Vertical)
        content->setY(-r);
    else
        content->setX(-r);
    UpdateScrollBar(r, maximumOffset);
}

void GraphicsScrollAreaPrivate::UpdateScrollBar(qreal position, qreal maximum)
{
    if (!scrollBar || maximum <= 0)
        return;
    const bool fits = AreaExtent() > ContentExtent();
    scrollBar->setSliderSuppressed(fits);
    scrollBar->setContentFits(fits);
    scrollBar->setPosition(float(position / maximum));
    scrollBar->setRange(1.0f);
}

void GraphicsScrollAreaPrivate::UpdateMaximumOffset()
{
    const float updated = content ? float(int(std::max(ContentExtent() - AreaExtent(), 0.0))) : 0.0f;
    if (updated != maximumOffset) {
        maximumOffset = updated;
        emit owner->maximumOffsetChanged();
    }
    UpdateScrollBar(owner->offset(), maximumOffset);
}

void GraphicsScrollAreaPrivate::UpdateContentGeometry()
{
    owner->setScrollBarSize(scrollBarSize);
    if (!content) {
        scrollBar->setContentFits(true);
        return;
    }
    const QSizeF area = owner->size();
    if (orientation == Qt::Vertical)
        content->resize(area.width(), content->size().height());
    else
        content->resize(content->size().width(), area.height());
    scrollBar->setContentFits(AreaExtent() >= ContentExtent());
    if (orientation == Qt::Vertical && (alignment & Qt::AlignVCenter)) {
        if (AreaExtent() > ContentExtent()) {
            minimumOffset = offset = float(QGraphicsVortWidget::RoundHalfUp((AreaExtent() - ContentExtent()) * -0.5));
        } else {
            minimumOffset = 0;
            if (offset < 0)
                offset = 0;
        }
    }
    UpdateMaximumOffset();
    owner->setOffset(offset);
    Realign();
}

void GraphicsScrollAreaPrivate::DragMove(qreal d)
{
    qreal n = owner->offset() - d;
    if (owner->TestAttribute(QGraphicsVortWidget::AttributeMenuScrolling))
        n = ClampInt(int(n), int(owner->lowerOffsetBound()), int(owner->upperOffsetBound()));
    else if (n < 0 || n > owner->maximumOffset())
        n = owner->offset() - d * 0.5;
    owner->setOffset(n);
}

void GraphicsScrollAreaPrivate::KineticMove(qreal d)
{
    const qreal n = owner->offset() - d;
    const qreal lower = owner->lowerOffsetBound();
    const qreal upper = owner->upperOffsetBound();
    if (n < lower || n > upper) {
        if (kinetic->IsMoving())
            kinetic->Stop();
        Bounce(int(n < lower ? lower : upper), int(kinetic->velocity()));
        if (!owner->IsScrolling())
            scrollBar->setState(GraphicsScrollBar::Inactive);
        return;
    }
    owner->setOffset(n);
}

void GraphicsScrollAreaPrivate::Bounce(int bound, int v)
{
    kinetic->Stop();
    if (owner->TestAttribute(QGraphicsVortWidget::AttributeMenuScrolling) || !content)
        return;
    const double a = double(kinetic->deceleration()) * 10.0;
    // Before any kinetic movement there is no speed to bounce with: the content goes to the bound.
    if (a == 0 || v == 0) {
        owner->setOffset(bound);
        return;
    }
    const int duration = int(std::abs(1000.0 * v / a));
    const int p = int(bound + double(v) * v / a * 0.5);
    auto* group = new QSequentialAnimationGroup(content);
    for (const auto& [from, to] : {std::pair<int, int>{-bound, -p}, std::pair<int, int>{-p, -bound}}) {
        auto* half = new QPropertyAnimation(content, AxisProperty(content, orientation), group);
        half->setStartValue(qreal(from));
        half->setEndValue(qreal(to));
        half->setDuration(duration);
        half->setEasingCurve(curveType);
        group->addAnimation(half);
    }
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void GraphicsScrollAreaPrivate::AnimateTo(int target, int speed)
{
    target = ClampInt(target, int(minimumOffset), owner->maximumOffset());
    if (!content || target == owner->offset())
        return;
    kinetic->Stop();
    int duration = owner->animationDuration();
    if (speed > 0)
        duration = int(std::abs(target - owner->offset()) * 1000.0 / speed);
    auto* group = new QParallelAnimationGroup(content);
    auto* scroll = new QPropertyAnimation(content, AxisProperty(content, orientation), group);
    scroll->setStartValue(qreal(-owner->offset()));
    scroll->setEndValue(qreal(-target));
    scroll->setDuration(duration);
    scroll->setEasingCurve(QEasingCurve(curveType));
    group->addAnimation(scroll);
    QObject::connect(group, &QAbstractAnimation::stateChanged, owner, &GraphicsScrollArea::OnAnimationStateChanged);
    animating = true;
    animation = scroll;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void GraphicsScrollAreaPrivate::Realign()
{
    if (!owner->TestAttribute(QGraphicsVortWidget::AttributeMenuScrolling) || !content)
        return;
    const qreal a = AreaExtent();
    const qreal c = ContentExtent();
    const qreal s = ContentPosition();
    const qreal o = owner->offset();
    const bool vertical = orientation == Qt::Vertical;
    int target;
    if (a > s + c && c >= a)
        target = int(o + a - (s + c));
    else if (c > a || s == 0 || (alignment & (vertical ? Qt::AlignTop : Qt::AlignLeft)))
        target = 0;
    else if (alignment & (vertical ? Qt::AlignBottom : Qt::AlignRight))
        target = int(minimumOffset);
    else
        target = QGraphicsVortWidget::RoundHalfUp((a - c) * -0.5);
    if (target != int(o))
        AnimateTo(target, 500);
}

void GraphicsScrollAreaPrivate::WheelScroll(qreal delta)
{
    const QRectF area = owner->geometry();
    const qreal extent = orientation == Qt::Vertical ? area.height() : area.width();
    ApplyStep(extent * (wheelFactor * delta));
}

bool GraphicsScrollAreaPrivate::KeyScroll(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        ScrollStep(event->key() == Qt::Key_PageDown, true);
        return true;
    }
    const int code = System::TranslateKeyEvent(event);
    const bool horizontal = orientation == Qt::Horizontal;
    const bool along = horizontal ? (code == 1 || code == 2) : (code == 3 || code == 4);
    if (!along && code != 15 && code != 16)
        return false;
    ScrollStep(code == 2 || code == 4 || code == 16, false);
    return true;
}

void GraphicsScrollAreaPrivate::ScrollStep(bool towardsEnd, bool page)
{
    const QRectF area = owner->geometry();
    const qreal extent = orientation == Qt::Vertical ? area.height() : area.width();
    const qreal step = page ? extent * 0.95 : extent * lineStep;
    ApplyStep(towardsEnd ? -step : step);
}

void GraphicsScrollAreaPrivate::ApplyStep(qreal step)
{
    if (step >= 0 && offset <= 0)
        return;
    if (step < 0 && offset >= maximumOffset)
        return;
    KineticMove(step);
}

// The area.

GraphicsScrollArea::GraphicsScrollArea(QGraphicsItem* parent, Qt::Orientation orientation, Qt::Alignment alignment)
    : QGraphicsVortWidget(parent), d_(new GraphicsScrollAreaPrivate(this, orientation, alignment))
{
    Construct();
}

GraphicsScrollArea::GraphicsScrollArea(QGraphicsItem* parent, GraphicsScrollAreaPrivate* record)
    : QGraphicsVortWidget(parent), d_(record)
{
    d_->owner = this;
    Construct();
}

void GraphicsScrollArea::Construct()
{
    d_->Init();
    setFlag(QGraphicsItem::ItemHasNoContents);
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    d_->kinetic = new GraphicsKineticScroll(this);
    connect(d_->kinetic, &GraphicsKineticScroll::kineticMoveOffset, this, &GraphicsScrollArea::kineticMove);
    connect(d_->kinetic, &GraphicsKineticScroll::mouseMoveOffset, this, &GraphicsScrollArea::mouseMove);
    connect(d_->kinetic, &GraphicsKineticScroll::kineticMovementFinished, this,
            &GraphicsScrollArea::kineticMovementFinished);
    connect(d_->kinetic, &GraphicsKineticScroll::kineticMovementFinished, this,
            &GraphicsScrollArea::OnKineticMovementFinished);
    SetAttribute(AttributeTakesPress, true);
    ApplyTheme(this);
}

GraphicsScrollArea::~GraphicsScrollArea()
{
    if (d_->content)
        d_->content->removeEventFilter(this);
    delete d_;
}

void GraphicsScrollArea::setContentWidget(QGraphicsWidget* w)
{
    const char* moved = d_->orientation == Qt::Vertical ? SIGNAL(yChanged()) : SIGNAL(xChanged());
    if (QGraphicsWidget* old = d_->content) {
        old->setParentItem(nullptr);
        old->removeEventFilter(this);
        highLightItem(d_->highlighted, false);
        disconnect(old, moved, this, SIGNAL(offsetChanged()));
        d_->content = nullptr;
    }
    if (!w)
        return;
    d_->content = w;
    w->setParentItem(this);
    w->installEventFilter(this);
    w->setPos(0, 0);
    w->setFlag(QGraphicsItem::ItemStacksBehindParent);
    d_->UpdateContentGeometry();
    connect(w, moved, this, SIGNAL(offsetChanged()));
}

qreal GraphicsScrollArea::offset() const
{
    return -d_->ContentPosition();
}

void GraphicsScrollArea::setOffset(qreal offset)
{
    d_->setOffset(offset);
}

qreal GraphicsScrollArea::lowerOffsetBound() const
{
    const bool centred = d_->orientation == Qt::Vertical ? (d_->alignment & Qt::AlignVCenter)
                                                         : (d_->alignment & Qt::AlignHCenter);
    if (centred && d_->AreaExtent() > d_->ContentExtent())
        return d_->minimumOffset;
    return 0;
}

qreal GraphicsScrollArea::upperOffsetBound() const
{
    const bool centred = d_->orientation == Qt::Vertical ? (d_->alignment & Qt::AlignVCenter)
                                                         : (d_->alignment & Qt::AlignHCenter);
    if (centred && d_->AreaExtent() > d_->ContentExtent())
        return lowerOffsetBound();
    return d_->maximumOffset;
}

void GraphicsScrollArea::ScrollTo(int target, int speed)
{
    if (scrollingEnabled_)
        d_->AnimateTo(target, speed);
}

bool GraphicsScrollArea::IsScrolling() const
{
    return d_->kinetic->IsMoving() || d_->animating || d_->pressPosition >= 0;
}

void GraphicsScrollArea::StopKineticMovement()
{
    d_->kinetic->Stop();
}

bool GraphicsScrollArea::canScrollBackward() const
{
    return offset() > 0 && d_->ContentExtent() >= d_->AreaExtent();
}

bool GraphicsScrollArea::canScrollForward() const
{
    return offset() < maximumOffset() && d_->ContentExtent() >= d_->AreaExtent();
}

void GraphicsScrollArea::setKineticStopSpeed(int speed) { d_->kinetic->setStopSpeed(speed); }

int GraphicsScrollArea::kineticStopSpeed() const { return d_->kinetic->stopSpeed(); }

int GraphicsScrollArea::animationDuration() const
{
    if (const auto manager = Resolve<System::IScreenManager>())
        return manager->defaultAnimationPeriod();
    return d_->defaultDuration;
}

int GraphicsScrollArea::animationSpeed() const
{
    const int duration = animationDuration();
    return duration == 0 ? 0 : int(size().width() / (duration / 1000.0));
}

bool GraphicsScrollArea::ProcessKeyEvent(QKeyEvent* event)
{
    return scrollingEnabled_ && event && d_->KeyScroll(event);
}

void GraphicsScrollArea::setScrollBarSize(int size)
{
    d_->scrollBarSize = size;
    const QSizeF area = this->size();
    if (d_->orientation == Qt::Vertical)
        d_->scrollBar->setGeometry(area.width() - size, 0, size, area.height());
    else
        d_->scrollBar->setGeometry(0, area.height() - size, area.width(), size);
}

void GraphicsScrollArea::SetClock(std::function<qint64()> clock)
{
    d_->testClock = clock;
    d_->kinetic->SetClock(std::move(clock));
}

void GraphicsScrollArea::kineticMove(qreal step)
{
    if (scrollingEnabled_)
        d_->KineticMove(step);
}

void GraphicsScrollArea::mouseMove(qreal step)
{
    if (scrollingEnabled_)
        d_->DragMove(step);
}

void GraphicsScrollArea::OnKineticMovementFinished()
{
    d_->scrollBar->setState(GraphicsScrollBar::Inactive);
}

void GraphicsScrollArea::OnAnimationStateChanged(QAbstractAnimation::State newState,
                                                 QAbstractAnimation::State oldState)
{
    if (!scrollingEnabled_ || oldState != QAbstractAnimation::Running || newState != QAbstractAnimation::Stopped)
        return;
    d_->animating = false;
    const int value = d_->animation ? d_->animation->endValue().toInt() : int(d_->ContentPosition());
    d_->animation.clear();
    setOffset(-value);
    emit offsetAnimationFinished();
}

bool GraphicsScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d_->content && event->type() == QEvent::GraphicsSceneResize)
        d_->UpdateContentGeometry();
    return QGraphicsVortWidget::eventFilter(watched, event);
}

void GraphicsScrollArea::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    d_->UpdateContentGeometry();
}

void GraphicsScrollArea::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (!scrollingEnabled_)
        return;
    QGraphicsItem::wheelEvent(event);
    d_->WheelScroll(event->delta());
}
