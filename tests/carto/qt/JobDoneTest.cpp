#include "carto/qt/QtSystem.h"

#include "tests/carto/support/HeldJob.h"
#include "tests/support/WaitForEvents.h"

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>

#include <QObject>

// jobDone reaches its receiver through a queued Qt signal, a hand-off ThreadSanitizer cannot see:
// this test stays out of the thread-checked set.
namespace {

using CartoTest::HeldJob;

class JobDoneCounter : public QObject
{
    Q_OBJECT
public:
    int count = 0; // GUI thread only
public slots:
    void onJobDone() { ++count; }
};

TEST(CartoJobThread, JobDoneFollowsTheResultAndTheCancelRequest)
{
    Carto::QtSystem system;
    boost::intrusive_ptr<tme::IThread> thread(system.createThread());
    JobDoneCounter counter;
    ASSERT_TRUE(static_cast<Carto::CTmeThread*>(thread.get())->connectJobDone(&counter, SLOT(onJobDone())));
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
        ASSERT_TRUE(TestSupport::WaitForEvents([&] { return !thread->hasJob(); }));
        TestSupport::WaitForEvents([] { return false; }, 50); // lets a queued jobDone arrive
        EXPECT_EQ(counter.count, c.reports) << c.cancel << c.result;
    }
    EXPECT_FALSE(thread->cancelJob());
}

} // namespace

#include "JobDoneTest.moc"
