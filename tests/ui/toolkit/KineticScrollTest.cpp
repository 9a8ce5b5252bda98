// The kinetic scroll on an injected clock: when a release flicks, how a movement slows and
// ends, and what stops it.

#include "ui/toolkit/scroll/GraphicsKineticScroll.h"

#include <gtest/gtest.h>

namespace {

class KineticScrollTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scroll_.SetClock([this] { return now_; });
        QObject::connect(&scroll_, &GraphicsKineticScroll::kineticMoveOffset, [this](qreal d) {
            moved_ += d;
            last_ = d;
        });
        QObject::connect(&scroll_, &GraphicsKineticScroll::kineticMovementFinished, [this] { ++finished_; });
    }
    // A press at 0, a move to `to` after `ms`, the release there.
    void Gesture(int to, qint64 ms)
    {
        scroll_.Press(0);
        now_ += ms;
        scroll_.Move(to);
        scroll_.Release(to);
    }
    // Steps of 15 ms until the movement ends; the seconds it took.
    double Run()
    {
        const qint64 start = now_;
        for (int i = 0; i < 1000 && scroll_.IsMoving(); ++i) {
            now_ += 15;
            scroll_.animator();
        }
        return (now_ - start) / 1000.0;
    }

    qint64 now_ = 10000;
    GraphicsKineticScroll scroll_;
    qreal moved_ = 0;
    qreal last_ = -1;
    int finished_ = 0;
};

TEST_F(KineticScrollTest, WhichReleasesFlick)
{
    struct Case
    {
        const char* name;
        int distance;
        qint64 ms;
        bool flicks;
    };
    const Case cases[] = {
        {"300 px/s", 150, 500, true},
        {"280 px/s", 140, 500, false},
        {"longer than half a second", 400, 501, false},
        {"fast and short", 100, 100, true},
        {"backwards", -200, 200, true},
        {"no time at all", 50, 0, false},
    };
    for (const Case& c : cases) {
        Gesture(c.distance, c.ms);
        EXPECT_EQ(scroll_.IsMoving(), c.flicks) << c.name;
        scroll_.Stop();
    }
    scroll_.Press(0);
    now_ += 100;
    scroll_.Move(100);
    now_ += 101;
    scroll_.Release(100);
    EXPECT_FALSE(scroll_.IsMoving()) << "the finger rested before it was lifted";
    scroll_.Flick(-299);
    EXPECT_FALSE(scroll_.IsMoving());
    scroll_.Flick(-300);
    EXPECT_TRUE(scroll_.IsMoving());
}

TEST_F(KineticScrollTest, AMovementSlowsDownAndEnds)
{
    Gesture(1000, 200);   // 5000 px/s, clamped to 3000
    EXPECT_FLOAT_EQ(scroll_.velocity(), 3000);
    EXPECT_FLOAT_EQ(scroll_.deceleration(), -1800);
    const double seconds = Run();
    EXPECT_NEAR(seconds, 1.0 / 0.6, 0.05);
    EXPECT_NEAR(moved_, 3000 / 1.2, 30);
    EXPECT_EQ(last_, 0) << "the last step is 0";
    EXPECT_EQ(finished_, 1);

    scroll_.Release(1000);
    EXPECT_FALSE(scroll_.IsMoving()) << "a second release of the gesture does nothing";
}

TEST_F(KineticScrollTest, StopSpeedEndsEarly)
{
    scroll_.setStopSpeed(-800);
    EXPECT_EQ(scroll_.stopSpeed(), 800);
    scroll_.Flick(1000);
    EXPECT_NEAR(Run(), 1.0 / 3, 0.03);
    EXPECT_EQ(finished_, 1);
}

TEST_F(KineticScrollTest, PressAndStopEndAMovementSilently)
{
    EXPECT_FLOAT_EQ(scroll_.velocity(), 0) << "defined before any flick";
    EXPECT_FLOAT_EQ(scroll_.deceleration(), 0);
    scroll_.Flick(2000);
    EXPECT_FALSE(scroll_.Press(10));
    EXPECT_FALSE(scroll_.IsMoving());
    EXPECT_TRUE(scroll_.Press(10));
    scroll_.Flick(2000);
    scroll_.Stop();
    EXPECT_FALSE(scroll_.IsMoving());
    EXPECT_EQ(finished_, 0);

    qreal followed = 0;
    QObject::connect(&scroll_, &GraphicsKineticScroll::mouseMoveOffset, [&](qreal d) { followed += d; });
    scroll_.Press(100);
    scroll_.Move(130);
    scroll_.Move(120);
    EXPECT_EQ(followed, 20);
}

} // namespace
