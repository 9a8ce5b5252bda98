#include "carto/qt/TimedEvent.h"

#include "tests/support/WaitForEvents.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <vector>

namespace {

struct TimedEventFixture : ::testing::Test
{
    Carto::QTimedEventScheduler scheduler;
    QElapsedTimer clock;
    std::vector<qint64> fired;
    std::vector<boost::shared_ptr<Carto::ITimedEvent>> seen;

    Carto::TimedEventCallback recorder()
    {
        return [this](const boost::shared_ptr<Carto::ITimedEvent>& event) {
            fired.push_back(clock.elapsed());
            seen.push_back(event);
        };
    }
    void SetUp() override { clock.start(); }
    void waitMs(int ms) { TestSupport::WaitForEvents([] { return false; }, ms); }
};

TEST_F(TimedEventFixture, SingleShotFiresOnceWithItself)
{
    auto event = scheduler.schedule(30, recorder(), false);
    ASSERT_TRUE(TestSupport::WaitForEvents([this] { return !fired.empty(); }));
    EXPECT_GE(fired[0], 29);
    EXPECT_EQ(seen[0], event);
    waitMs(80);
    EXPECT_EQ(fired.size(), 1u);
    // An expired single-shot event stays expired.
    event->restart();
    waitMs(80);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimedEventFixture, RepeatingFiresUntilDropped)
{
    auto event = scheduler.schedule(10, recorder(), true);
    ASSERT_TRUE(TestSupport::WaitForEvents([this] { return fired.size() >= 3; }));
    seen.clear();
    event.reset();
    const auto count = fired.size();
    waitMs(60);
    EXPECT_EQ(fired.size(), count);
}

TEST_F(TimedEventFixture, DroppedBeforeExpiryNeverFires)
{
    auto event = scheduler.schedule(20, recorder(), false);
    event.reset();
    waitMs(80);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimedEventFixture, RestartPostponesByAFullInterval)
{
    auto event = scheduler.schedule(60, recorder(), false);
    waitMs(40);
    const qint64 restartedAt = clock.elapsed();
    event->restart();
    ASSERT_TRUE(TestSupport::WaitForEvents([this] { return !fired.empty(); }));
    EXPECT_GE(fired[0], restartedAt + 59);
}

TEST_F(TimedEventFixture, CallbackMayDropItsOwnEvent)
{
    boost::shared_ptr<Carto::ITimedEvent> event;
    bool finished = false;
    event = scheduler.schedule(
        10,
        [&](const boost::shared_ptr<Carto::ITimedEvent>& self) {
            event.reset();
            self->restart(); // still alive while the callback runs
            finished = true;
        },
        true);
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return finished; }));
    EXPECT_FALSE(event);
    waitMs(40);
}

} // namespace
