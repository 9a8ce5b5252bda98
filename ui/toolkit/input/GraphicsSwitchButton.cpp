#include "ui/toolkit/input/GraphicsSwitchButton.h"

#include "system/build/IDisplayResolution.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/toolkit/look/IImageManager.h"
#include "ui/toolkit/look/IPictureCollection.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>

namespace {

// The display's resolution when no "monitor" component tells it.
const float kDefaultDotsPerInch = 96;
const int kTapMilliseconds = 1000;
const float kTapMillimetres = 8;

int TapThreshold()
{
    const auto monitor = System::ResolveByName<System::IDisplayResolution>("monitor");
    const float dpi = monitor ? monitor->GetDisplayResolution() : kDefaultDotsPerInch;
    return int(dpi / 25.4f * kTapMillimetres);
}

} // namespace

GraphicsSwitchButton::GraphicsSwitchButton(QGraphicsItem* parent)
    : GraphicsImagePrimitive(parent), dragThreshold_(TapThreshold())
{
    SetAttribute(AttributeTakesPress, true);
    tapTimer_.setSingleShot(true);
    tapTimer_.setInterval(kTapMilliseconds);
    ApplyTheme(this);
}

QString GraphicsSwitchButton::imageSliderName() const
{
    return slider_ ? slider_->Name() : QString();
}

void GraphicsSwitchButton::setImageSliderName(const QString& name)
{
    if (slider_ && slider_->Name() == name)
        return;
    slider_.reset();
    if (!name.isEmpty()) {
        if (const auto manager = Resolve<System::IImageManager>())
            slider_ = manager->GetCollection(name);
    }
    update();
}

void GraphicsSwitchButton::setSliderOffset(int offset)
{
    sliderOffset_ = offset;
    update();
}

bool GraphicsSwitchButton::SetPressed(bool pressed)
{
    if (pressed == IsPressed())
        return false;
    SetFlag(FlagPressed, pressed);
    if (pressed)
        EmitPressed();
    else
        EmitReleased();
    return true;
}

void GraphicsSwitchButton::SetChecked(bool checked)
{
    if (checked != IsChecked()) {
        SetFlag(FlagChecked, checked);
        update();
        EmitToggled(checked);
    }
    AnimateToRest();
}

QRectF GraphicsSwitchButton::BorderRect()
{
    QRectF rect;
    DrawImage(nullptr, &rect);
    return rect;
}

int GraphicsSwitchButton::RestOffset(bool checked)
{
    if (!checked || !slider_)
        return 0;
    const QRectF border = BorderRect();
    System::PictureKey key;
    slider_->GetImage(ImageNameForState(), c_maxVortWidgetSize_, int(border.height()),
                      System::IPictureCollection::ImageFlagKeyOnly, &key);
    if (key.path.isEmpty())
        return 0;
    return -int(key.size.width() - border.width());
}

void GraphicsSwitchButton::SnapToNearest()
{
    const int off = RestOffset(false);
    const int on = RestOffset(true);
    const int middle = off + (std::abs(on - off) >> 1);
    SetChecked(sliderOffset() > middle);
}

int GraphicsSwitchButton::SlideDuration() const
{
    const auto manager = Resolve<System::IScreenManager>();
    return manager ? manager->defaultAnimationPeriod() / 3 : 0;
}

void GraphicsSwitchButton::AnimateToRest()
{
    const int rest = CurrentRestOffset();
    const int duration = SlideDuration();
    if (duration <= 0) {
        setSliderOffset(rest);
        return;
    }
    auto* animation = new QPropertyAnimation(this, "sliderOffset");
    animation->setStartValue(sliderOffset());
    animation->setEndValue(rest);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutQuad);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void GraphicsSwitchButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !boundingRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    if (SetPressed(true))
        update();
    lastPosition_ = pressPosition_ = event->pos();
    tapTimer_.start();
}

void GraphicsSwitchButton::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !IsPressed())
        return;
    if (tapTimer_.isActive() && (pressPosition_ - event->pos()).manhattanLength() > dragThreshold_)
        tapTimer_.stop();
    const int moved = int(float(int(event->pos().x()) + sliderOffset()) - lastPosition_.x());
    lastPosition_ = event->pos();
    const int off = RestOffset(false);
    const int on = RestOffset(true);
    setSliderOffset(std::clamp(moved, std::min(off, on), std::max(off, on)));
}

void GraphicsSwitchButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = IsPressed();
    if (SetPressed(false))
        update();
    if (!wasPressed)
        return;
    EmitClicked();
    if (tapTimer_.isActive() && (pressPosition_ - event->pos()).manhattanLength() <= dragThreshold_) {
        tapTimer_.stop();
        Toggle();
    } else {
        tapTimer_.stop();
        SnapToNearest();
    }
}

void GraphicsSwitchButton::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    GraphicsImagePrimitive::resizeEvent(event);
    setSliderOffset(CurrentRestOffset());
}

void GraphicsSwitchButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF border = BorderRect();
    painter->save();
    painter->setClipRect(border, Qt::IntersectClip);
    if (slider_) {
        const QImage image = slider_->GetImage(ImageNameForState(), c_maxVortWidgetSize_, int(border.height()), 0,
                                               nullptr);
        painter->drawImage(QPoint(int(sliderOffset_ + border.x()), int(border.y())), image);
    }
    DrawImage(painter, nullptr);
    painter->restore();
}

void GraphicsSwitchButton::LanguageChanged()
{
    GraphicsImagePrimitive::LanguageChanged();
    ApplyTheme(this);
}
