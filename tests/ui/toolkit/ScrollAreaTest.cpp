// The scroll area: offsets and their bounds, drags with the rubber band, kinetic steps and the
// bounce, animated scrolls, the wheel and keys, menu scrolling and disabled scrolling.

#include "tests/ui/toolkit/FingerGestures.h"

#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/scroll/GraphicsScrollBar.h"

#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QPropertyAnimation>

#include <gtest/gtest.h>

namespace {

// A vertical area 100 x `height` over a content `length` high, in a scene.
class ScrollArea : public ::testing::Test
{
protected:
    GraphicsScrollArea* Area(qreal height, qreal length, Qt::Alignment alignment = Qt::AlignTop)
    {
        area_ = new GraphicsScrollArea(nullptr, Qt::Vertical, alignment);
        scene_.addItem(area_);
        area_->resize(100, height);
        content_ = new GraphicsPlaceHolderPrimitive;
        content_->resize(100, length);
        area_->setContentWidget(content_);
        finger_ = std::make_unique<Finger>(scene_, area_);
        return area_;
    }
    // One drag step of the finger's displacement `d`, as the kinetic scroll reports it.
    void Drag(qreal d) { emit area_->kineticScroll()->mouseMoveOffset(d); }
    void Wheel(int delta)
    {
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setDelta(delta);
        wheel.setOrientation(Qt::Vertical);
        scene_.sendEvent(area_, &wheel);
    }
    bool Key(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        return area_->ProcessKeyEvent(&event);
    }

    ManualAnimationClock animations_;
    QGraphicsScene scene_;
    GraphicsScrollArea* area_ = nullptr;
    GraphicsPlaceHolderPrimitive* content_ = nullptr;
    std::unique_ptr<Finger> finger_;
};

TEST_F(ScrollArea, TheOffsetMovesTheContentByWholePixelsWhileTheBoundsStay)
{
    Area(400, 1000);
    EXPECT_EQ(area_->maximumOffset(), 600);
    EXPECT_EQ(area_->minimumOffset(), 0);
    int moved = 0;
    QObject::connect(area_, &GraphicsScrollArea::offsetChanged, [&moved] { ++moved; });
    area_->setOffset(700.4);
    EXPECT_EQ(content_->y(), -700) << "a direct offset is not clamped";
    EXPECT_EQ(area_->offset(), 700);
    EXPECT_EQ(moved, 1);
    EXPECT_FLOAT_EQ(area_->scrollBar()->position(), 700.0f / 600.0f);
    EXPECT_FLOAT_EQ(area_->scrollBar()->range(), 1.0f);
    area_->setOffset(699.6);
    EXPECT_EQ(moved, 1) << "the same pixel moves nothing";
    area_->setOffset(-2.5);
    EXPECT_EQ(content_->y(), 2) << "halves round up";
    EXPECT_EQ(area_->lowerOffsetBound(), 0);
    EXPECT_EQ(area_->upperOffsetBound(), 600);

    GraphicsScrollArea empty(nullptr, Qt::Vertical, Qt::AlignTop);
    empty.setOffset(50);
    EXPECT_EQ(empty.offset(), 0) << "without a content";
}

TEST_F(ScrollArea, AShortCentredContentRestsInTheMiddle)
{
    Area(400, 300, Qt::AlignVCenter);
    EXPECT_EQ(area_->minimumOffset(), -50);
    EXPECT_EQ(content_->y(), 50);
    EXPECT_EQ(area_->lowerOffsetBound(), -50);
    EXPECT_EQ(area_->upperOffsetBound(), -50);
    Drag(10);
    EXPECT_EQ(area_->offset(), -55) << "beyond an end the content follows at half speed";
    finger_->Press(QPointF(50, 100));
    finger_->Move(40, 20);
    finger_->Release();
    EXPECT_LT(area_->offset(), -50);
    EXPECT_TRUE(area_->IsScrolling()) << "the release animates the content back";
    animations_.Advance(100);
    EXPECT_EQ(area_->offset(), -50);
    EXPECT_FALSE(area_->IsScrolling());
}

TEST_F(ScrollArea, DragsFollowTheFingerAndHalveBeyondTheEnds)
{
    Area(400, 1000);
    const struct
    {
        qreal start;
        qreal d;
        qreal expected;
    } cases[] = {{100, 10, 90}, {100, -10, 110}, {4, 10, -1}, {0, 10, -5}, {600, -10, 605}, {300, -300, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        area_->setOffset(c.start);
        Drag(c.d);
        EXPECT_EQ(area_->offset(), c.expected);
    }
}

TEST_F(ScrollArea, AKineticMovementReachingAnEndBouncesBeyondItAndBack)
{
    Area(400, 1000);
    int finished = 0;
    QObject::connect(area_, &GraphicsScrollArea::kineticMovementFinished, [&finished] { ++finished; });
    area_->setOffset(460);
    GraphicsKineticScroll* kinetic = area_->kineticScroll();
    kinetic->Flick(1500);
    EXPECT_FLOAT_EQ(kinetic->deceleration(), -900);
    finger_->Rest(333);
    kinetic->animator();   // 450 pixels: the speed is down to 1200
    EXPECT_EQ(area_->offset(), 10);
    finger_->Rest(15);
    kinetic->animator();   // would cross 0
    EXPECT_FALSE(kinetic->IsMoving());
    EXPECT_EQ(area_->offset(), 0) << "the bounce starts at the end";
    const auto halves = content_->findChildren<QPropertyAnimation*>();
    ASSERT_EQ(halves.size(), 2);
    for (const QPropertyAnimation* half : halves) {
        EXPECT_EQ(half->propertyName(), "intY");
        EXPECT_EQ(half->duration(), 133);
    }
    // 1200² / (10 × -900) / 2 = 80 beyond the end; the single-precision deceleration lies a hair
    // above 900, so the truncated overshoot may come out one pixel short.
    EXPECT_NEAR(halves[0]->endValue().toInt(), 80, 1);
    EXPECT_EQ(halves[1]->endValue().toInt(), 0);
    animations_.Advance(100);
    EXPECT_LT(area_->offset(), -60);
    animations_.Advance(300);
    EXPECT_EQ(area_->offset(), 0);
    EXPECT_EQ(finished, 0) << "a bounce does not finish the movement";
}

TEST_F(ScrollArea, AnimatedScrollsTakeTheirSpeedOrTheDefaultDuration)
{
    Area(400, 1000);
    int ended = 0;
    QObject::connect(area_, &GraphicsScrollArea::offsetAnimationFinished, [&ended] { ++ended; });
    const struct
    {
        int from;
        int target;
        int speed;
        int ms;
        int expected;
    } cases[] = {{100, 300, 500, 400, 300}, {100, 300, 0, 100, 300}, {100, 900, 1000, 500, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        area_->setOffset(c.from);
        area_->ScrollTo(c.target, c.speed);
        EXPECT_TRUE(area_->IsScrolling());
        animations_.Advance(c.ms - 1);
        EXPECT_TRUE(area_->IsScrolling());
        animations_.Advance(1);
        EXPECT_EQ(area_->offset(), c.expected);
        EXPECT_FALSE(area_->IsScrolling());
    }
    EXPECT_EQ(ended, 3);
}

TEST_F(ScrollArea, TheWheelAndKeysStepByPartsOfTheView)
{
    Area(500, 2000);
    const struct
    {
        const char* name;
        std::function<void()> input;
        qreal start;
        qreal expected;
    } cases[] = {
        {"wheel up", [this] { Wheel(120); }, 300, 250},
        {"wheel at the start", [this] { Wheel(120); }, 0, 0},
        {"page down", [this] { EXPECT_TRUE(Key(Qt::Key_PageDown)); }, 300, 775},
        {"arrow down", [this] { EXPECT_TRUE(Key(Qt::Key_Down)); }, 300, 350},
        {"arrow left in a vertical area", [this] { EXPECT_FALSE(Key(Qt::Key_Left)); }, 300, 300},
        {"page down at the end", [this] { EXPECT_TRUE(Key(Qt::Key_PageDown)); }, 1500, 1500},
        {"wheel across the start before any flick", [this] { Wheel(120); }, 30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        area_->setOffset(c.start);
        c.input();
        animations_.Advance(1000);
        EXPECT_EQ(area_->offset(), c.expected);
    }
}

TEST_F(ScrollArea, MenuScrollingClampsDragsStopsWithoutBounceAndRealigns)
{
    Area(400, 1000);
    area_->SetAttribute(QGraphicsVortWidget::AttributeMenuScrolling, true);
    area_->setOffset(5);
    Drag(10);
    EXPECT_EQ(area_->offset(), 0);
    area_->setOffset(460);
    area_->kineticScroll()->Flick(1500);
    finger_->Rest(333);
    area_->kineticScroll()->animator();
    finger_->Rest(15);
    area_->kineticScroll()->animator();
    animations_.Advance(500);
    EXPECT_EQ(area_->offset(), 10) << "no bounce";

    area_->setOffset(300);
    area_->resize(100, 410);
    EXPECT_TRUE(area_->IsScrolling());
    EXPECT_EQ(area_->offset(), 300) << "animated, not moved at once";
    animations_.Advance(600);
    EXPECT_EQ(area_->offset(), 0) << "back to the start";
}

TEST_F(ScrollArea, DisabledScrollingIgnoresEveryInputButSetOffset)
{
    Area(500, 2000);
    area_->setScrollingEnabled(false);
    area_->setOffset(300);
    EXPECT_EQ(area_->offset(), 300);
    Drag(50);
    finger_->Swipe(QPointF(50, 100), 60, 30);
    RunFlick(area_, *finger_);
    EXPECT_FALSE(Key(Qt::Key_PageDown));
    Wheel(120);
    area_->ScrollTo(0, 0);
    animations_.Advance(1000);
    EXPECT_EQ(area_->offset(), 300);
}

TEST_F(ScrollArea, ContentIsResizedAcrossTheAxisAndFollowedWhenItGrows)
{
    Area(400, 1000);
    EXPECT_EQ(content_->size().width(), 100);
    int maximum = 0;
    QObject::connect(area_, &GraphicsScrollArea::maximumOffsetChanged, [&maximum] { ++maximum; });
    content_->resize(50, 1500);
    EXPECT_EQ(area_->maximumOffset(), 1100);
    EXPECT_EQ(content_->size().width(), 100);
    EXPECT_EQ(maximum, 1);
    EXPECT_TRUE(content_->flags() & QGraphicsItem::ItemStacksBehindParent);
    auto* other = new QGraphicsWidget;
    other->resize(100, 200);
    area_->setContentWidget(other);
    EXPECT_EQ(content_->parentItem(), nullptr) << "the previous content is let go, not deleted";
    EXPECT_EQ(area_->maximumOffset(), 0);
    delete content_;
}

} // namespace
