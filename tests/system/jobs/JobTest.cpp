#include "tests/system/jobs/JobOwner.h"

#include "system/jobs/Job.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QEventLoop>
#include <QTimer>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using System::JobImplQt;
using TestJobs::JobOwner;

class Jobs : public ::testing::Test
{
protected:
    void SetUp() override { JobImplQt::ResetIdsForTesting(); }
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }

    // Runs the event loop until the owner has seen `count` finished signals (or a long timeout).
    static bool WaitSeen(JobOwner& owner, int count)
    {
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&owner, &JobOwner::SignalSeen, &loop, [&] {
            if (owner.Seen() >= count)
                loop.quit();
        });
        if (owner.Seen() < count) {
            timeout.start(10000);
            loop.exec();
        }
        return owner.Seen() >= count;
    }

    // Lets every job end and every queued signal arrive.
    static void Drain()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
};

TEST_F(Jobs, TheFirstJobHasIdOneAndDeliversItsResult)
{
    JobOwner owner;
    const int id = owner.Start([](int, const bool&, int& result) {
        result = 42;
        return true;
    });
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(WaitSeen(owner, 1));
    EXPECT_EQ(owner.handled, (std::vector<int>{1}));
    EXPECT_EQ(owner.results, (std::vector<int>{42}));
    EXPECT_FALSE(owner.jobs.Failed());
    EXPECT_EQ(owner.Start([](int, const bool&, int&) { return true; }), 2);
}

TEST_F(Jobs, ANewJobCancelsTheOldAndItsLateSignalIsIgnored)
{
    JobOwner owner;
    QSemaphore started, release;
    auto sawCancel = std::make_shared<bool>(false);
    const int first = owner.Start([&, sawCancel](int, const bool& cancel, int& result) {
        started.release();
        release.acquire();
        *sawCancel = cancel;
        result = 1;
        return true;  // reports although cancelled: the owner's id test discards it
    });
    ASSERT_TRUE(started.tryAcquire(1, 10000));
    const int second = owner.Start([](int, const bool&, int& result) {
        result = 2;
        return true;
    });
    release.release();
    ASSERT_TRUE(WaitSeen(owner, 2));
    EXPECT_TRUE(*sawCancel);
    EXPECT_EQ(owner.ignored, (std::vector<int>{first}));
    EXPECT_EQ(owner.handled, (std::vector<int>{second}));
    EXPECT_EQ(owner.results, (std::vector<int>{2}));
}

TEST_F(Jobs, ACancelledJobNeverCallsItsWorkerNorSignals)
{
    JobOwner owner;
    bool called = false;
    auto container = boost::make_shared<JobOwner::Wrapper::Container>(&owner, SLOT(OnJobFinished(int)));
    container->job.Setup(container, [&](int, const bool&) { return called = true; });
    container->job.Cancel();
    JobImplQt* job = &container->job;
    container.reset();
    job->run();  // drops the last reference: the job is gone afterwards
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
    EXPECT_EQ(owner.Seen(), 0);
}

TEST_F(Jobs, AWorkerReturningFalseStaysSilent)
{
    JobOwner owner;
    owner.Start([](int, const bool&, int&) { return false; });
    Drain();
    EXPECT_EQ(owner.Seen(), 0);
}

// A throwing worker is logged and still reports, so its owner is not left waiting; the next
// job on the same wrapper works normally.
TEST_F(Jobs, AThrowingWorkerIsLoggedAndReportsItsFailure)
{
    JobOwner owner;
    testing::internal::CaptureStderr();
    const int id = owner.Start([](int, const bool&, int&) -> bool { throw std::runtime_error("disk gone"); });
    ASSERT_TRUE(WaitSeen(owner, 1));
    QThreadPool::globalInstance()->waitForDone();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("LOG (run): <ERROR> JobImplQt::run exception: disk gone"), std::string::npos) << log;
    EXPECT_EQ(owner.handled, (std::vector<int>{id}));
    EXPECT_TRUE(owner.jobs.Failed());
    EXPECT_EQ(owner.jobs.ErrorText(), QStringLiteral("disk gone"));

    owner.Start([](int, const bool&, int& result) {
        result = 7;
        return true;
    });
    ASSERT_TRUE(WaitSeen(owner, 2));
    EXPECT_FALSE(owner.jobs.Failed());
    EXPECT_EQ(owner.results.back(), 7);
}

TEST_F(Jobs, AJobWithoutWorkerFailsLikeAThrowingOne)
{
    JobOwner owner;
    auto container = boost::make_shared<JobOwner::Wrapper::Container>(&owner, SLOT(OnJobFinished(int)));
    container->job.Setup(container, JobImplQt::Worker());
    testing::internal::CaptureStderr();
    container->job.run();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("JobImplQt::run exception: call to empty boost::function"), std::string::npos) << log;
    EXPECT_TRUE(container->job.Failed());
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.Seen(), 1);
}

// The result's destructor tells when the container goes.
struct Tracked
{
    QSemaphore* destroyed = nullptr;
    ~Tracked()
    {
        if (destroyed)
            destroyed->release();
    }
};

class TrackedOwner : public QObject
{
public:
    System::ThreadJobImpl<System::JobImplQt, Tracked> jobs;
};

TEST_F(Jobs, AnOwnerDestroyedWhileItsJobRunsLeavesTheJobToCleanUp)
{
    QSemaphore started, release, destroyed;
    bool sawCancel = false;
    {
        TrackedOwner owner;
        owner.jobs.Start(
            [&](int, const bool& cancel, Tracked& result) {
                result.destroyed = &destroyed;
                started.release();
                release.acquire();
                sawCancel = cancel;
                return true;
            },
            &owner, SLOT(deleteLater()));
        ASSERT_TRUE(started.tryAcquire(1, 10000));
    }
    release.release();
    ASSERT_TRUE(destroyed.tryAcquire(1, 10000));
    Drain();
    EXPECT_TRUE(sawCancel);
}

} // namespace
