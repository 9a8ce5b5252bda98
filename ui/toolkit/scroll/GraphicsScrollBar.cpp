#include "ui/toolkit/scroll/GraphicsScrollBar.h"

#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/toolkit/look/IImageManager.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <type_traits>

namespace {

// A fade of `target`'s opacity to `end` over `duration` ms after a pause of `delay` ms, owned by
// `target` and deleted when it stops; `finished` (may be null) runs at its end.
template <class Target>
void StartFade(Target* target, qreal end, int delay, int duration,
               typename std::common_type<void (Target::*)()>::type finished)
{
    auto* group = new QSequentialAnimationGroup(target);
    if (delay > 0)
        group->addPause(delay);
    auto* fade = new QPropertyAnimation(target, "opacity", group);
    fade->setDuration(duration);
    fade->setEndValue(end);
    group->addAnimation(fade);
    if (finished)
        QObject::connect(fade, &QPropertyAnimation::finished, target, finished);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

// The element.

GraphicsScrollBarElement::GraphicsScrollBarElement(GraphicsScrollBar* owner) : QGraphicsWidget(owner), owner_(owner)
{
    QGraphicsVortWidget::ApplyTheme(this);
}

void GraphicsScrollBarElement::SetElementState(int state, int delay)
{
    if (state == state_)
        return;
    const bool shown = state == 3;
    if (shown)
        show();
    StartFade(this, shown ? 1.0 : 0.0, delay, owner_->fadeDuration(),
              shown ? nullptr : &GraphicsScrollBarElement::OnSetInvisible);
    state_ = state;
    update();
}

void GraphicsScrollBarElement::OnSetInvisible() { hide(); }

void GraphicsScrollBarElement::setPicture(const QString& name)
{
    if (name.isEmpty())
        return;
    pictureName_ = name;
    picture_.reset();
    if (const auto manager = Resolve<System::IImageManager>())
        picture_ = manager->GetCollection(name);
    update();
}

void GraphicsScrollBarElement::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    setPicture(pictureName_);
}

QImage GraphicsScrollBarElement::Image()
{
    if (owner_->contentFits() || !picture_)
        return QImage();
    return picture_->GetImage(QString(), int(size().width()), int(size().height()), 0, nullptr);
}

qreal GraphicsScrollBarElement::Place(qreal extent, qreal image, int leading, int trailing, bool round) const
{
    if (alignment_ & leading)
        return 0;
    if (alignment_ & trailing)
        return extent - image;
    const qreal centred = (extent - image) * 0.5;
    return round ? QGraphicsVortWidget::RoundHalfUp(centred) : centred;
}

void GraphicsScrollBarElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QImage image = Image();
    if (image.isNull())
        return;
    const qreal x = Place(size().width(), image.width(), Qt::AlignLeft, Qt::AlignRight, false);
    const qreal y = Place(size().height(), image.height(), Qt::AlignTop, Qt::AlignBottom, false);
    painter->drawImage(QPointF(x, y), image);
}

void GraphicsScrollBarSlider::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (owner_->sliderSuppressed())
        return;
    const QImage image = Image();
    if (image.isNull())
        return;
    const bool vertical = owner_->orientation() == Qt::Vertical;
    const qreal length = vertical ? image.height() : image.width();
    const qreal free = (vertical ? size().height() : size().width()) - length;
    if (!(free > length / 3))
        return;
    const float range = owner_->range();
    const qreal along = range != 0 ? owner_->position() / range * free : 0;
    if (vertical)
        painter->drawImage(QPointF(Place(size().width(), image.width(), Qt::AlignLeft, Qt::AlignRight, true), along),
                           image);
    else
        painter->drawImage(QPointF(along, Place(size().height(), image.height(), Qt::AlignTop, Qt::AlignBottom, true)),
                           image);
}

// The bar.

GraphicsScrollBar::GraphicsScrollBar(QGraphicsItem* parent, Qt::Orientation orientation)
    : QGraphicsWidget(parent), back_(new Element(this)), forward_(new Element(this)), slider_(new Slider(this)),
      orientation_(orientation)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
    setState(Inactive);
    if (const auto manager = Resolve<System::IScreenManager>())
        fadeDuration_ = manager->defaultAnimationPeriod();
    QGraphicsVortWidget::ApplyTheme(this);
}

GraphicsScrollBar::~GraphicsScrollBar() = default;

void GraphicsScrollBar::NameElements(const QString& back, const QString& forward, const QString& slider)
{
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(back_, back);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(forward_, forward);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(slider_, slider);
}

void GraphicsScrollBar::setState(State state)
{
    if (state == state_ || state == Undefined)
        return;
    const int duration = fadeDuration();
    switch (state) {
    case Inactive:
        show();
        StartFade(this, inactiveOpacity_, duration, duration, nullptr);
        slider_->SetElementState(1, duration);
        break;
    case Active:
        show();
        StartFade(this, activeOpacity_, 0, duration, nullptr);
        slider_->SetElementState(position_ > 0 && position_ < range_ ? 3 : 1, 0);
        break;
    default:
        StartFade(this, 0.0, 0, duration, &GraphicsScrollBar::OnSetInvisible);
        break;
    }
    state_ = state;
    update();
}

void GraphicsScrollBar::OnSetInvisible() { hide(); }

void GraphicsScrollBar::setPosition(float fraction)
{
    position_ = fraction;
    if (range_ == 0) {
        setState(Invisible);
    } else {
        if (state_ == Invisible)
            setState(Inactive);
        if (fraction > 0 && fraction < range_) {
            back_->SetElementState(3, 0);
            forward_->SetElementState(3, 0);
            slider_->SetElementState(3, 0);
        } else {
            slider_->SetElementState(1, 0);
            (fraction <= 0 ? back_ : forward_)->SetElementState(1, 0);
        }
    }
    slider_->update();
}

void GraphicsScrollBar::setRange(float range)
{
    range_ = range;
    setPosition(position_);
}

void GraphicsScrollBar::setContentFits(bool fits)
{
    if (fits == contentFits_)
        return;
    contentFits_ = fits;
    back_->update();
    forward_->update();
    slider_->update();
    update();
}

void GraphicsScrollBar::setSliderSuppressed(bool suppressed)
{
    sliderSuppressed_ = suppressed;
    slider_->update();
}

void GraphicsScrollBar::setInactiveOpacity(qreal opacity)
{
    inactiveOpacity_ = opacity;
    if (state_ == Inactive)
        setOpacity(opacity);
}

void GraphicsScrollBar::setActiveOpacity(qreal opacity)
{
    activeOpacity_ = opacity;
    if (state_ == Active)
        setOpacity(opacity);
}

void GraphicsScrollBar::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    LayOut();
}

void GraphicsScrollBar::LayOut()
{
    const qreal w = size().width();
    const qreal h = size().height();
    const qreal l = margins_.left(), t = margins_.top(), r = margins_.right(), b = margins_.bottom();
    if (orientation_ == Qt::Vertical) {
        const qreal side = qreal(int(w - (l + r)));
        back_->setGeometry(l, t, side, side);
        forward_->setGeometry(l, h - b - side, side, side);
        const qreal top = back_->IsShown() ? back_->geometry().bottom() + spacing_ : 0;
        const qreal bottom = forward_->IsShown() ? forward_->geometry().top() - spacing_ : h;
        slider_->setGeometry(l, top, side, bottom - top);
    } else {
        const qreal side = qreal(int(h - (t + b)));
        back_->setGeometry(l, t, side, side);
        forward_->setGeometry(w - r - side, t, side, side);
        const qreal left = back_->IsShown() ? back_->geometry().right() + spacing_ : 0;
        const qreal right = forward_->IsShown() ? forward_->geometry().left() - spacing_ : w;
        slider_->setGeometry(left, t, right - left, side);
    }
}

GraphicsVScrollBar::GraphicsVScrollBar(QGraphicsItem* parent) : GraphicsScrollBar(parent, Qt::Vertical)
{
    NameElements(QStringLiteral("arrowUp"), QStringLiteral("arrowDown"), QStringLiteral("vSlider"));
}

GraphicsHScrollBar::GraphicsHScrollBar(QGraphicsItem* parent) : GraphicsScrollBar(parent, Qt::Horizontal)
{
    NameElements(QStringLiteral("arrowLeft"), QStringLiteral("arrowRight"), QStringLiteral("hSlider"));
}
