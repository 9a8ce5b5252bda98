// The finger on a scroll area: taps replayed to the item under the finger, drags that are never
// taps, the delayed highlight, presses let through, the return from the rubber band, and the
// delayed delivery of the synthetic release.

#include "tests/ui/toolkit/FingerGestures.h"

#include "system/registry/ComponentRegistry.h"
#include "tests/support/ui/UiFakes.h"
#include "ui/toolkit/scroll/GraphicsScrollBar.h"
#include "ui/toolkit/scroll/QDelayedEvent.h"

#include <QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

namespace {

// A row that takes presses anywhere and counts what reaches it.
class Row : public QGraphicsVortWidget
{
public:
    explicit Row(QGraphicsItem* parent) : QGraphicsVortWidget(parent) { SetAttribute(AttributeAcceptsMouse, true); }
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++presses;
        QGraphicsVortWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++releases;
        QGraphicsVortWidget::mouseReleaseEvent(event);
    }
};

// A vertical area 100 x 400 over ten rows 100 high, at offset 100; taps click at once.
class ScrollAreaTouch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area_ = new GraphicsScrollArea(nullptr, Qt::Vertical, Qt::AlignTop);
        scene_.addItem(area_);
        area_->resize(100, 400);
        auto* content = new QGraphicsWidget;
        content->resize(100, 1000);
        for (int i = 0; i < 10; ++i) {
            rows_[i] = new Row(content);
            rows_[i]->setGeometry(0, i * 100, 100, 100);
        }
        area_->setContentWidget(content);
        area_->setOffset(100);
        area_->setClickDelay(0);
        finger_ = std::make_unique<Finger>(scene_, area_);
    }
    int Releases() const
    {
        int total = 0;
        for (const Row* row : rows_)
            total += row->releases;
        return total;
    }

    ManualAnimationClock animations_;
    QGraphicsScene scene_;
    GraphicsScrollArea* area_ = nullptr;
    Row* rows_[10] = {};
    std::unique_ptr<Finger> finger_;
};

TEST_F(ScrollAreaTouch, AShortTouchIsATapReplayedToTheItemAfterTheRelease)
{
    // Row 2 lies under scene y 150 at offset 100.
    finger_->Press(QPointF(50, 150));
    finger_->Move(20, 40);
    EXPECT_EQ(area_->offset(), 95) << "beyond 15 pixels the content follows, less the first 15";
    finger_->Release();
    EXPECT_EQ(Releases(), 0) << "the click comes from the event loop";
    EXPECT_EQ(rows_[2]->releases, 0);
    RunEventLoop();
    EXPECT_EQ(rows_[2]->releases, 1);
    EXPECT_EQ(Releases(), 1);
    EXPECT_FALSE(area_->IsScrolling());
}

TEST_F(ScrollAreaTouch, TouchesThatAreNeverTaps)
{
    const struct
    {
        const char* name;
        std::function<void()> gesture;
    } cases[] = {
        {"30 pixels away and back", [this] {
             finger_->Press(QPointF(50, 150));
             finger_->Move(30, 40);
             finger_->Move(-30, 40);
             finger_->Rest(200);
             finger_->Release();
         }},
        {"a press that stops a kinetic movement", [this] {
             area_->kineticScroll()->Flick(-1000);
             finger_->Press(QPointF(50, 150));
             EXPECT_FALSE(area_->kineticScroll()->IsMoving());
             finger_->Release();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.gesture();
        RunEventLoop();
        EXPECT_EQ(Releases(), 0);
    }
}

TEST_F(ScrollAreaTouch, AFingerRestingOnAnItemHighlightsItAfter200Ms)
{
    finger_->Press(QPointF(50, 150));
    finger_->Rest(199);
    area_->OnDelayedHighLight();
    EXPECT_FALSE(rows_[2]->isHighLighted());
    finger_->Rest(1);
    area_->OnDelayedHighLight();
    EXPECT_TRUE(rows_[2]->isHighLighted());
    finger_->Release();
    EXPECT_TRUE(rows_[2]->isHighLighted()) << "until the event loop runs again";
    RunEventLoop();
    EXPECT_FALSE(rows_[2]->isHighLighted());
    EXPECT_EQ(rows_[2]->releases, 1);

    finger_->Press(QPointF(50, 250));
    finger_->Rest(100);
    finger_->Release();
    finger_->Rest(150);
    area_->OnDelayedHighLight();
    RunEventLoop();
    EXPECT_FALSE(rows_[3]->isHighLighted()) << "lifted before the delay";
    EXPECT_EQ(rows_[3]->releases, 1);
}

TEST_F(ScrollAreaTouch, ADragBeforeTheDelayLeavesTheItemPendingUntilTheNextMove)
{
    finger_->Press(QPointF(50, 150));
    finger_->Move(20, 50);
    finger_->Rest(150);
    area_->OnDelayedHighLight();
    EXPECT_TRUE(rows_[2]->isHighLighted());
    finger_->Move(5, 10);
    EXPECT_FALSE(rows_[2]->isHighLighted());
    finger_->Release();
}

TEST_F(ScrollAreaTouch, APressOnAWidgetThatTakesPressesGoesToIt)
{
    TestSupport::FakeScreenManager* manager = new TestSupport::FakeScreenManager;
    const auto holder = System::MakeComponentHolder(manager);
    rows_[2]->SetAttribute(QGraphicsVortWidget::AttributeTakesPress, true);
    finger_->Press(QPointF(50, 150));
    EXPECT_EQ(scene_.mouseGrabberItem(), rows_[2]);
    EXPECT_EQ(manager->keyboardHides, 1);
    finger_->Move(40, 40);
    finger_->Release();
    EXPECT_EQ(area_->offset(), 100) << "the list does not scroll";
    EXPECT_EQ(rows_[2]->releases, 1) << "the widget's own release";
    EXPECT_FALSE(rows_[2]->isHighLighted());
}

TEST_F(ScrollAreaTouch, AReleaseBeyondTheStartReturnsThereWithTheDefaultDuration)
{
    area_->setOffset(0);
    finger_->Press(QPointF(50, 150));
    finger_->Move(60, 40);
    EXPECT_LT(area_->offset(), 0);
    EXPECT_EQ(area_->scrollBar()->state(), GraphicsScrollBar::Active);
    finger_->Release();
    EXPECT_FALSE(area_->kineticScroll()->IsMoving());
    EXPECT_TRUE(area_->IsScrolling());
    EXPECT_EQ(area_->scrollBar()->state(), GraphicsScrollBar::Active) << "the return still runs";
    animations_.Advance(100);
    EXPECT_EQ(area_->offset(), 0);
    EXPECT_FALSE(area_->IsScrolling());
}

// An event that tells when it is destroyed.
class TracedEvent : public QEvent
{
public:
    explicit TracedEvent(bool* gone) : QEvent(QEvent::User), gone_(gone) {}
    ~TracedEvent() override { *gone_ = true; }

private:
    bool* gone_;
};

class Receiver : public QObject
{
public:
    int received = 0;
    bool event(QEvent* e) override
    {
        received += e->type() == QEvent::User;
        return QObject::event(e);
    }
};

TEST(DelayedEvent, ReachesALiveReceiverAndIsDroppedForADeadOne)
{
    bool firstGone = false;
    Receiver alive;
    PostDelayedEvent(&alive, new TracedEvent(&firstGone), 0);
    EXPECT_EQ(alive.received, 0);
    RunEventLoop();
    EXPECT_EQ(alive.received, 1);
    EXPECT_TRUE(firstGone);

    bool secondGone = false;
    auto* dying = new Receiver;
    PostDelayedEvent(dying, new TracedEvent(&secondGone), 0);
    delete dying;
    EXPECT_TRUE(secondGone) << "deleted with the receiver's end, never delivered";
    RunEventLoop();

    bool thirdGone = false;
    PostDelayedEvent(nullptr, new TracedEvent(&thirdGone), 0);
    EXPECT_TRUE(thirdGone);
}

} // namespace
