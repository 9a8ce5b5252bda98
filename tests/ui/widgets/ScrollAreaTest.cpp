#include "tests/ui/widgets/FingerGestures.h"

#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/widgets/GraphicsButtonPrimitive.h"
#include "ui/widgets/GraphicsListBaseWidget.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QPointF kMiddle(25, 100);

// A vertical list 50 x 200 of ten items 80 high: offsets 0 to 600.
class ScrollAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list_ = new GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop);
        scene_.addItem(list_);
        list_->setSpacing(0);
        for (int i = 0; i < 10; ++i) {
            auto* item = new GraphicsPlaceHolderPrimitive;
            item->setSpaceSize(QSizeF(50, 80));
            list_->AddItem(item, 0);
        }
        list_->resize(50, 200);
        ASSERT_EQ(list_->maximumOffset(), 600);
        QObject::connect(list_, &GraphicsScrollArea::kineticMovementFinished, [this] { ++finished_; });
    }

    QGraphicsScene scene_;
    GraphicsListWidget* list_ = nullptr;
    int finished_ = 0;
};

TEST_F(ScrollAreaTest, DragsFollowTheFingerWithinTheLimits)
{
    Finger finger(scene_, list_);
    const struct
    {
        int start;
        qreal dy;
        int expected;
    } cases[] = {{100, -50, 150}, {100, 40, 60}, {100, 300, 0}, {500, -300, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        list_->setOffset(c.start);
        finger.Press(kMiddle);
        EXPECT_TRUE(list_->IsMoving()) << "a press holds the content";
        finger.Move(c.dy / 2, 40);
        finger.Move(c.dy / 2, 40);
        EXPECT_EQ(list_->offset(), c.expected);
        finger.Rest(150);
        EXPECT_TRUE(list_->IsMoving());
        finger.Release();
        EXPECT_EQ(list_->offset(), c.expected);
        EXPECT_FALSE(list_->IsMoving()) << "a finger that rested before it was lifted does not flick";
    }
    EXPECT_EQ(finished_, 0);
}

TEST_F(ScrollAreaTest, DisabledScrollingIgnoresDragsAndFlicks)
{
    Finger finger(scene_, list_);
    list_->SetScrollEnabled(false);
    list_->setOffset(100);
    EXPECT_EQ(list_->offset(), 100) << "setOffset still moves the content";
    finger.Swipe(kMiddle, -60, 30);
    RunFlick(list_);
    EXPECT_EQ(list_->offset(), 100);
    EXPECT_FALSE(list_->IsMoving());
    EXPECT_EQ(finished_, 0);
}

TEST_F(ScrollAreaTest, AFlickSlowsDownAndEndsOnceBelowTheStopSpeedOrAtRest)
{
    Finger finger(scene_, list_);
    // A swipe of 50 pixels in 50 ms: 1000 pixels per second, slowing by 2000 per second.
    const struct
    {
        int stopSpeed;
        int travel;   // after the drag's 50 pixels
        int steps;    // flick steps up to its end
    } cases[] = {
        {0, 250, 34},      // until the speed would turn: 1000² / (2 × 2000)
        {400, 210, 21},    // until it falls below 400 after 0.3 s
        {2000, 0, 0},      // slower than the stop speed from the release on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopSpeed);
        finished_ = 0;
        list_->setOffset(100);
        list_->SetKineticStopSpeed(-c.stopSpeed);
        EXPECT_EQ(list_->KineticStopSpeed(), c.stopSpeed);
        finger.Swipe(kMiddle, -50, 50);
        std::vector<int> offsets{list_->offset()};
        int endStep = finished_ ? 0 : -1;
        for (int step = 1; step <= 100; ++step) {
            list_->KineticStep(GraphicsScrollArea::c_kinetic_interval);
            offsets.push_back(list_->offset());
            if (finished_ && endStep < 0)
                endStep = step;
        }
        EXPECT_EQ(offsets.front(), 150);
        EXPECT_NEAR(offsets.back() - 150, c.travel, 1);
        EXPECT_EQ(endStep, c.steps);
        EXPECT_EQ(finished_, 1);
        EXPECT_FALSE(list_->IsMoving());
        for (std::size_t i = 2; i < offsets.size(); ++i)
            EXPECT_LE(offsets[i] - offsets[i - 1], offsets[i - 1] - offsets[i - 2] + 1) << "step " << i;
    }
}

TEST_F(ScrollAreaTest, StopKineticMovementStopsAFlickSilently)
{
    Finger finger(scene_, list_);
    list_->setOffset(100);
    finger.Swipe(kMiddle, -50, 50);
    list_->KineticStep(GraphicsScrollArea::c_kinetic_interval);
    list_->KineticStep(GraphicsScrollArea::c_kinetic_interval);
    const int stopped = list_->offset();
    EXPECT_GT(stopped, 150);
    EXPECT_TRUE(list_->IsMoving());
    list_->StopKineticMovement();
    EXPECT_FALSE(list_->IsMoving());
    RunFlick(list_);
    EXPECT_EQ(list_->offset(), stopped);
    EXPECT_EQ(finished_, 0);
}

TEST_F(ScrollAreaTest, AFlickPastAnEndComesToRestThere)
{
    ManualAnimationClock clock;
    Finger finger(scene_, list_);
    const struct
    {
        int start;
        qreal dy;
        int expected;
    } cases[] = {{400, -150, 600}, {200, 150, 0}};   // 3000 pixels per second
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        list_->setOffset(c.start);
        finger.Swipe(kMiddle, c.dy, 50);
        RunFlick(list_);
        clock.Advance(1000);
        EXPECT_EQ(list_->offset(), c.expected);
        EXPECT_FALSE(list_->IsMoving());
    }
    EXPECT_EQ(finished_, 0) << "a bounce is not the end of a flick";
}

TEST_F(ScrollAreaTest, APressCatchesAFlick)
{
    Finger finger(scene_, list_);
    list_->setOffset(100);
    finger.Swipe(kMiddle, -50, 50);
    list_->KineticStep(GraphicsScrollArea::c_kinetic_interval);
    const int caught = list_->offset();
    finger.Rest(15);
    finger.Press(kMiddle);
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(list_->IsMoving()) << "the finger holds the content";
    RunFlick(list_);
    EXPECT_EQ(list_->offset(), caught);
    finger.Rest(200);
    finger.Release();
    EXPECT_FALSE(list_->IsMoving());
    EXPECT_EQ(finished_, 1);
}

TEST_F(ScrollAreaTest, AFingerTakenAwayLetsTheContentGo)
{
    Finger finger(scene_, list_);
    auto* other = new QGraphicsWidget;
    other->resize(10, 10);
    scene_.addItem(other);
    finger.Press(kMiddle);
    finger.Move(-30, 40);
    ASSERT_TRUE(list_->IsMoving());
    other->grabMouse();   // say, a dialog takes the finger's events
    EXPECT_FALSE(list_->IsMoving());
    other->ungrabMouse();
    finger.Release();
    EXPECT_FALSE(list_->IsMoving()) << "the area's release comes too late to flick";
    EXPECT_EQ(list_->offset(), 30);
}

TEST(ScrollArea, ADragStartingOnAButtonScrollsAndATapStillClicks)
{
    QGraphicsScene scene;
    auto* list = new GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop);
    scene.addItem(list);
    list->setSpacing(0);
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        auto* button = new GraphicsButtonPrimitive;
        button->setMinimumHeight(80);
        QObject::connect(button, &GraphicsButtonPrimitive::SignalClicked, [&clicks] { ++clicks; });
        list->AddItem(button, 0);
    }
    list->resize(50, 200);
    Finger finger(scene, list);

    finger.Press(kMiddle);
    finger.Move(-5, 40);
    finger.Rest(200);
    finger.Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->offset(), 0);
    EXPECT_FALSE(list->IsMoving());

    finger.Press(kMiddle);
    finger.Move(-10, 40);
    EXPECT_EQ(list->offset(), 0) << "within the drag threshold the press stays the button's";
    finger.Move(-30, 40);
    EXPECT_EQ(list->offset(), 40 - GraphicsScrollArea::c_drag_threshold) << "no jump when the drag begins";
    finger.Rest(200);
    finger.Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->offset(), 40 - GraphicsScrollArea::c_drag_threshold);
    EXPECT_FALSE(list->IsMoving());
    EXPECT_FALSE(scene.mouseGrabberItem());
}

} // namespace
