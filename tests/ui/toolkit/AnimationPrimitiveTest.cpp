// The frame animation: durations spread over the frames, timed and endless sequences, pausing
// while hidden or inactive, and the time-based mode on an injected clock.

#include "system/registry/ComponentRegistry.h"
#include "ui/toolkit/look/ImageManager.h"
#include "ui/toolkit/buttons/GraphicsAnimationPrimitive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AnimationTest : public ::testing::Test
{
protected:
    // A picture series of `frames` frames, 8 x 6 pixels each.
    QString Series(const QString& name, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            QImage image(8, 6, QImage::Format_ARGB32);
            image.fill(QColor(20 * i, 0, 0));
            image.save(dir_.path() + QString("/%1-%2.png").arg(name).arg(i));
        }
        return dir_.path() + "/" + name + ".png";
    }

    QTemporaryDir dir_;
    boost::shared_ptr<System::ComponentHolder> images_ = System::MakeComponentHolder(new System::ImageManager);
};

TEST_F(AnimationTest, DurationIsSpreadOverTheFrames)
{
    GraphicsAnimationPrimitive pending;
    pending.setDuration(1000);
    pending.setImageName(Series("ten", 10));
    EXPECT_EQ(pending.period(), 100);

    GraphicsAnimationPrimitive three;
    three.setImageName(Series("three", 3));
    three.setDuration(100);
    EXPECT_EQ(three.period(), 33);

    GraphicsAnimationPrimitive dropped;
    dropped.setDuration(1000);
    dropped.setPeriod(40);
    dropped.setImageName(Series("ten", 10));
    EXPECT_EQ(dropped.period(), 40) << "a period set later drops the pending duration";

    GraphicsAnimationPrimitive missing;
    missing.setPeriod(70);
    missing.setImageName(dir_.path() + "/none.png");
    missing.setDuration(500);
    EXPECT_EQ(missing.period(), 70) << "no frames: the period stays";
}

TEST_F(AnimationTest, ATimedSequencePlaysOnceAndRestsOnTheFirstFrame)
{
    GraphicsAnimationPrimitive animation;
    animation.setImageName(Series("nine", 9));
    animation.setDuration(900);
    animation.Start(true);
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i) {
        animation.OnTimer();
        frames.push_back(animation.Frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_FALSE(animation.IsRunning());
    EXPECT_FALSE(animation.IsTimerActive());
}

TEST_F(AnimationTest, HidingAndDeactivationPauseOrStop)
{
    GraphicsAnimationPrimitive endless;
    endless.setImageName(Series("four", 4));
    endless.setPeriod(50);
    endless.Start(true);
    endless.OnTimer();
    endless.OnTimer();
    endless.hide();
    EXPECT_FALSE(endless.IsTimerActive());
    EXPECT_TRUE(endless.IsRunning());
    endless.show();
    EXPECT_TRUE(endless.IsTimerActive());
    EXPECT_EQ(endless.Frame(), 2) << "continues where it was";
    endless.OnApplicationActivate(false);
    EXPECT_FALSE(endless.IsTimerActive());
    endless.OnApplicationActivate(true);
    EXPECT_TRUE(endless.IsTimerActive());

    GraphicsAnimationPrimitive timed;
    timed.setImageName(Series("four", 4));
    timed.setDuration(400);
    timed.Start(true);
    timed.OnTimer();
    timed.OnApplicationActivate(false);
    EXPECT_EQ(timed.Frame(), 3) << "jumps to its last frame";
    EXPECT_FALSE(timed.IsRunning());
    timed.OnApplicationActivate(true);
    EXPECT_FALSE(timed.IsTimerActive());
}

TEST_F(AnimationTest, TimeBasedFramesFollowTheClockAndLoop)
{
    qint64 now = 1000;
    GraphicsAnimationPrimitive animation(nullptr, {}, true);
    animation.SetClock([&now] { return now; });
    animation.setImageName(Series("three", 3));
    animation.setPeriod(100);
    animation.Start(true);
    std::vector<int> frames;
    for (const qint64 at : {1150, 1250, 1350, 1450, 1560}) {
        now = at;
        animation.OnTimer();
        frames.push_back(animation.Frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1, 2})) << "an endless sequence starts over";

    animation.setPeriod(0);
    animation.OnTimer();
    EXPECT_FALSE(animation.IsRunning()) << "a period of 0 stops instead of dividing by it";
}

TEST_F(AnimationTest, SizeIsTheFirstFrameAndTheMargins)
{
    GraphicsAnimationPrimitive animation;
    EXPECT_EQ(animation.SizeHintForWidth(0), QSizeF(-1, -1));
    EXPECT_EQ(animation.FrameSize(), QSizeF(0, 0));
    animation.setImageName(Series("three", 3));
    animation.setMargins(QMargins(1, 2, 3, 4));
    EXPECT_EQ(animation.FrameSize(), QSizeF(8, 6));
    EXPECT_EQ(animation.SizeHintForWidth(100), QSizeF(12, 12));
    EXPECT_EQ(animation.SizeHintForHeight(100), QSizeF(12, 12));
}

} // namespace
