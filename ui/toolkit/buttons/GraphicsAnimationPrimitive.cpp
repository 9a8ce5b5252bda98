#include "ui/toolkit/buttons/GraphicsAnimationPrimitive.h"

#include "core/common/IDeviceManager.h"
#include "core/settings/Theme.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/look/IImageManager.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

qint64 MonotonicMilliseconds()
{
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    return since.elapsed();
}

} // namespace

GraphicsAnimationPrimitive::GraphicsAnimationPrimitive(QGraphicsItem* parent, Qt::WindowFlags flags, bool timeBased)
    : QGraphicsVortWidget(parent, flags), timeBased_(timeBased), clock_(&MonotonicMilliseconds)
{
    connect(&timer_, &QTimer::timeout, this, &GraphicsAnimationPrimitive::OnTimer);
    if (const auto devices = Resolve<Mobility::IDeviceManager>()) {
        if (auto* object = dynamic_cast<QObject*>(devices.get()))
            connect(object, SIGNAL(SignalActivate(bool)), this, SLOT(OnApplicationActivate(bool)));
    }
    Core::Theme::ApplyWidgetStyle(this, false);
}

GraphicsAnimationPrimitive::~GraphicsAnimationPrimitive()
{
    timer_.stop();
}

QImage GraphicsAnimationPrimitive::FramePicture(int frame) const
{
    if (!pictures_)
        return QImage();
    return pictures_->GetImage(QString::number(frame), 0, 0, System::IPictureCollection::ImageFlagNoFallback, nullptr);
}

int GraphicsAnimationPrimitive::FrameCount() const
{
    int count = 0;
    while (!FramePicture(count).isNull())
        ++count;
    return count;
}

void GraphicsAnimationPrimitive::setImageName(const QString& name)
{
    if (name == imageName_)
        return;
    imageName_ = name;
    pictures_.reset();
    if (const auto manager = Resolve<System::IImageManager>())
        pictures_ = manager->GetCollection(name);
    frame_ = 0;
    if (pendingDuration_ >= 0)
        setDuration(pendingDuration_);
}

void GraphicsAnimationPrimitive::setPeriod(int period)
{
    pendingDuration_ = -1;
    period_ = period;
}

void GraphicsAnimationPrimitive::setDuration(int duration)
{
    duration_ = duration;
    if (imageName_.isEmpty()) {
        pendingDuration_ = duration;
        return;
    }
    const int count = FrameCount();
    if (count > 0) {
        setPeriod(duration / count);
        return;
    }
    QZ_LOG(1, "setDuration", QStringLiteral("Can't find picture: \"%1\"").arg(imageName_));
}

void GraphicsAnimationPrimitive::SetDurationAndRunning(int duration, bool keepRunning)
{
    setDuration(duration);
    if (!keepRunning)
        Stop();
}

void GraphicsAnimationPrimitive::Start(bool fromFirstFrame)
{
    if (fromFirstFrame)
        frame_ = 0;
    if (period_ <= 0 || imageName_.isEmpty())
        return;
    running_ = true;
    startedAt_ = clock_();
    timer_.start(period_);
}

void GraphicsAnimationPrimitive::Stop()
{
    timer_.stop();
    startedAt_ = -1;
    running_ = false;
}

void GraphicsAnimationPrimitive::Pause()
{
    if (!running_)
        return;
    timer_.stop();
    startedAt_ = -1;
}

void GraphicsAnimationPrimitive::OnTimer()
{
    // A period set to 0 while the timer runs stops the animation rather than divide by it.
    if (period_ <= 0) {
        Stop();
        return;
    }
    const qint64 now = clock_();
    if (timeBased_ && startedAt_ >= 0)
        frame_ = int(std::llabs(now - startedAt_) / period_);
    else
        ++frame_;
    if (FramePicture(frame_).isNull()) {
        frame_ = 0;
        if (duration_ != 0)
            Stop();
        else if (timeBased_)
            startedAt_ = now;   // an endless sequence starts over instead of resting on frame 0
    }
    update();
}

void GraphicsAnimationPrimitive::OnApplicationActivate(bool active)
{
    if (active) {
        if (running_ && isVisible())
            Start(false);
        return;
    }
    if (!timer_.isActive())
        return;
    if (duration_ == 0) {
        Pause();
        return;
    }
    Stop();
    frame_ = std::max(0, FrameCount() - 1);
    update();
}

QVariant GraphicsAnimationPrimitive::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged) {
        if (value.toBool())
            Start(false);
        else
            Pause();
    }
    return QGraphicsVortWidget::itemChange(change, value);
}

void GraphicsAnimationPrimitive::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsVortWidget::paint(painter, option, widget);
    const QImage picture = FramePicture(frame_);
    if (!picture.isNull())
        painter->drawImage(boundingRect().topLeft(), picture);
}

QSizeF GraphicsAnimationPrimitive::FrameSize() const
{
    return pictures_ ? QSizeF(pictures_->SourceSize(QStringLiteral("0"))) : QSizeF(0, 0);
}

QSizeF GraphicsAnimationPrimitive::HintFor(const QSize& box) const
{
    const QSizeF size = GraphicsImagePrimitive::DescribedSize(pictures_.get(), QStringLiteral("0"), box);
    const QMargins m = margins();
    return WithinBounds(size + QSizeF(m.left() + m.right(), m.top() + m.bottom()));
}

QSizeF GraphicsAnimationPrimitive::SizeHintForWidth(int width) const
{
    if (width == 0)
        return QSizeF(-1, -1);
    const QMargins m = margins();
    return HintFor(QSize(width - m.left() - m.right(), c_maxVortWidgetSize_));
}

QSizeF GraphicsAnimationPrimitive::SizeHintForHeight(int height) const
{
    if (height == 0)
        return QSizeF(-1, -1);
    const QMargins m = margins();
    return HintFor(QSize(c_maxVortWidgetSize_, height - m.top() - m.bottom()));
}
