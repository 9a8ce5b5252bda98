#include "carto/qt/QtSystem.h"

#include "tests/carto/support/HeldJob.h"
#include "tests/support/WaitForEvents.h"

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using CartoTest::HeldJob;

struct ThreadFixture : ::testing::Test
{
    Carto::QtSystem system;
    boost::intrusive_ptr<tme::IThread> thread{system.createThread()};
    void waitIdle()
    {
        ASSERT_TRUE(TestSupport::WaitForEvents([this] { return !thread->hasJob(); }));
    }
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
    // A thread object whose thread was never started must not make a post wait forever.
    Carto::QTmeThread never;
    HeldJob job;
    EXPECT_FALSE(never.postJob(&HeldJob::run, &job));
    EXPECT_FALSE(never.hasJob());
}

TEST(QtSystemThread, AnEndedThreadRefusesJobs)
{
    Carto::QtSystem system;
    boost::intrusive_ptr<tme::IThread> thread(system.createThread());
    thread->terminate();
    HeldJob job;
    EXPECT_FALSE(thread->postJob(&HeldJob::run, &job));
}

} // namespace
