#include "carto/qt/QtSystem.h"

#include "tests/support/WaitForEvents.h"

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A job that records its thread, then waits until the test releases it and answers `result`.
struct HeldJob
{
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;  // guarded: mutex
    bool released = false; // guarded: mutex
    bool result = true;    // guarded: mutex
    std::thread::id thread; // guarded: mutex
    int runs = 0;          // guarded: mutex

    static bool run(void* argument)
    {
        auto* self = static_cast<HeldJob*>(argument);
        std::unique_lock<std::mutex> lock(self->mutex);
        self->started = true;
        self->thread = std::this_thread::get_id();
        ++self->runs;
        self->changed.notify_all();
        self->changed.wait(lock, [self] { return self->released; });
        return self->result;
    }
    void waitStarted()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return started; });
    }
    void release(bool answer)
    {
        std::lock_guard<std::mutex> lock(mutex);
        result = answer;
        released = true;
        changed.notify_all();
    }
};

class JobDoneCounter : public QObject
{
    Q_OBJECT
public:
    int count = 0; // GUI thread only
public slots:
    void onJobDone() { ++count; }
};

struct ThreadFixture : ::testing::Test
{
    Carto::QtSystem system;
    boost::intrusive_ptr<tme::IThread> thread{system.createThread()};
    JobDoneCounter counter;

    void SetUp() override
    {
        ASSERT_TRUE(static_cast<Carto::CTmeThread*>(thread.get())->connectJobDone(&counter, SLOT(onJobDone())));
    }
    void waitIdle()
    {
        ASSERT_TRUE(TestSupport::WaitForEvents([this] { return !thread->hasJob(); }));
    }
    // Lets queued jobDone signals arrive.
    void settle() { TestSupport::WaitForEvents([] { return false; }, 50); }
};

TEST_F(ThreadFixture, PostRightAfterCreationRunsOnTheJobThread)
{
    HeldJob job;
    ASSERT_TRUE(thread->postJob(&HeldJob::run, &job));
    EXPECT_TRUE(thread->hasJob());
    job.waitStarted();
    EXPECT_NE(job.thread, std::this_thread::get_id());
    job.release(true);
    waitIdle();
}

TEST_F(ThreadFixture, SecondPostWhileHeldIsRefusedAndLaterAccepted)
{
    HeldJob first, second;
    ASSERT_TRUE(thread->postJob(&HeldJob::run, &first));
    EXPECT_FALSE(thread->postJob(&HeldJob::run, &second));
    first.waitStarted();
    EXPECT_TRUE(thread->hasJob());
    first.release(true);
    waitIdle();
    EXPECT_EQ(first.runs, 1);
    ASSERT_TRUE(thread->postJob(&HeldJob::run, &second));
    second.release(true);
    waitIdle();
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(first.runs, 1);
}

TEST_F(ThreadFixture, JobDoneFollowsTheResultAndTheCancelRequest)
{
    const struct
    {
        bool cancel;
        bool result;
        int reports;
    } cases[] = {{false, true, 1}, {false, false, 0}, {true, false, 1}, {true, true, 1}};
    EXPECT_FALSE(thread->cancelJob());
    for (const auto& c : cases) {
        counter.count = 0;
        HeldJob job;
        ASSERT_TRUE(thread->postJob(&HeldJob::run, &job));
        job.waitStarted();
        if (c.cancel)
            EXPECT_TRUE(thread->cancelJob());
        job.release(c.result);
        waitIdle();
        settle();
        EXPECT_EQ(counter.count, c.reports) << c.cancel << c.result;
    }
    EXPECT_FALSE(thread->cancelJob());
}

TEST_F(ThreadFixture, SpinLocksExcludeEachOtherPerWord)
{
    std::atomic<int> stage{0};
    thread->spinLock(true, 1);
    thread->spinLock(true, 2); // independent of lock 1
    thread->spinLock(true, 5); // no such lock: returns at once
    std::thread other([&] {
        thread->spinLock(true, 1);
        stage.store(2);
        thread->spinLock(false, 1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(stage.load(), 0);
    stage.store(1);
    thread->spinLock(false, 1);
    other.join();
    EXPECT_EQ(stage.load(), 2);
    thread->spinLock(false, 2);
}

TEST(QtSystemThread, DestructionWaitsForTheRunningJob)
{
    Carto::QtSystem system;
    HeldJob job;
    std::atomic<bool> destroyed{false};
    {
        boost::intrusive_ptr<tme::IThread> thread(system.createThread());
        ASSERT_TRUE(thread->postJob(&HeldJob::run, &job));
        job.waitStarted();
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            EXPECT_FALSE(destroyed.load());
            job.release(true);
        });
        thread.reset();
        destroyed.store(true);
        releaser.join();
    }
    EXPECT_EQ(job.runs, 1);
    // An idle thread goes at once.
    boost::intrusive_ptr<tme::IThread> idle(system.createThread());
    idle.reset();
}

TEST(QtSystemThread, AThreadThatNeverRanRefusesJobs)
{
    // A thread object whose thread has not been started must not make a post wait forever.
    Carto::QTmeThread never;
    HeldJob job;
    EXPECT_FALSE(never.postJob(&HeldJob::run, &job));
    EXPECT_FALSE(never.hasJob());
}

} // namespace

#include "QtSystemTest.moc"
