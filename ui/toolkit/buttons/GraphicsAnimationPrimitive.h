#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QTimer>

#include <boost/shared_ptr.hpp>

#include <functional>

namespace System {
class IPictureCollection;
}

// A picture sequence played frame by frame: the frames are the subtypes "0", "1", ... of the
// picture `imageName`, one every `period` milliseconds; with a `duration` the sequence plays
// once and rests on frame 0, without one it loops. Pauses while hidden and, when endless, while
// the application is inactive. Time-based animations pick the frame from the time since the
// start instead of counting timer ticks. GUI thread only.
class GraphicsAnimationPrimitive : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName)
    Q_PROPERTY(int period READ period WRITE setPeriod)
    Q_PROPERTY(int duration READ duration WRITE setDuration)

public:
    // Milliseconds of a monotonic clock; tests install their own.
    using Clock = std::function<qint64()>;

    explicit GraphicsAnimationPrimitive(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {},
                                        bool timeBased = false);
    ~GraphicsAnimationPrimitive() override;

    QString imageName() const { return imageName_; }
    void setImageName(const QString& name);
    int period() const { return period_; }
    // A running timer keeps its interval until the next Start.
    void setPeriod(int period);
    int duration() const { return duration_; }
    // Spreads the duration over the frames (period = duration / frames); kept until the
    // pictures are known when there is no image name yet.
    void setDuration(int duration);
    void SetDurationAndRunning(int duration, bool keepRunning);

    // Plays from the current frame (or the first); nothing without a period or a name.
    void Start(bool fromFirstFrame);
    void Stop();
    // Stops the timer but stays running, to resume later.
    void Pause();

    int Frame() const { return frame_; }
    bool IsRunning() const { return running_; }
    bool IsTimerActive() const { return timer_.isActive(); }
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // The size of frame "0"; (0, 0) without pictures.
    virtual QSizeF FrameSize() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QSizeF SizeHintForWidth(int width) const override;
    QSizeF SizeHintForHeight(int height) const override;

public slots:
    void OnTimer();
    void OnApplicationActivate(bool active);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QImage FramePicture(int frame) const;
    int FrameCount() const;
    QSizeF HintFor(const QSize& box) const;

    int period_ = 0;
    QString imageName_;
    int frame_ = 0;
    boost::shared_ptr<System::IPictureCollection> pictures_;
    QTimer timer_;
    int duration_ = 0;
    int pendingDuration_ = -1;
    const bool timeBased_;
    qint64 startedAt_ = -1;   // clock milliseconds; -1 while stopped or paused
    bool running_ = false;
    Clock clock_;
};
